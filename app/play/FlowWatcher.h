#pragma once
// Follows a run through the game's screens: every scene that loads and every menu or in-level
// screen that comes up, in order, for the timeline ("Screen shown: levels") and the summary
// ("scenes", "screens"). Joins the frame loop for the run.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

class AdsTest_Lumo;
class GamePlayTest_Lumo;
class RateUsHandler;

class FlowWatcher : public EngineSystem {
public:
    FlowWatcher();
    ~FlowWatcher() override;
    FlowWatcher(const FlowWatcher&) = delete;
    FlowWatcher& operator=(const FlowWatcher&) = delete;

    void EndFrame() override;
    void AddTo(nlohmann::json& summary) const;
    const std::vector<std::string>& screens() const { return screens_; }

private:
    void Seen(const std::string& name, bool showing);
    void FindScreens();
    std::vector<std::string> scenes_, screens_, showing_;
    std::string scene_;
    bool menuScreens_ = true;
    // Found once per scene (a search walks the whole scene); looked for again when one dies.
    Ref<Component> splash_;
    Ref<RateUsHandler> rate_;
    Ref<AdsTest_Lumo> adsTest_;
    Ref<GamePlayTest_Lumo> testGame_;
    bool splashFound_ = false, rateFound_ = false;
};
