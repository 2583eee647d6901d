#pragma once
// The Keep replay button of the level-complete and fail screens: writes the drive recorded so far
// into the data folder's replays/ (`junction --replay FILE` plays it again), logs where, and says
// on its label whether it was kept. The run that records provides the writer.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class Text;

class ReplayKeeper : public Component {
public:
    static void Register();
    // Writes the recording; its path, or empty with error. Unset: nothing records this run.
    static inline RunStatic<std::function<std::string(std::string& error)>> keeper;

    Ref<Text> status;

    void OnEnable() override;
    void KeepReplay();

private:
    bool kept_ = false;  // once per screen: a second press would only write a copy
    std::string idleText_;
};
