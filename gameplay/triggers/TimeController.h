#pragma once
// The level's countdown: shows the time left as minutes and seconds and ends the level when it
// runs out (a failure, or the time-up dialog in the coin mode).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class Text;

class TimeController : public Component {
public:
    static void Register();
    static inline RunStatic<bool> isTimeOver = false;

    Ref<Text> timecounterText;
    Ref<Text> TimeUptext;
    std::vector<int> timeToCompleteLevels;  // seconds, index = level number - 1
    int timeForFreeCoin = 0;                // seconds, the coin mode
    float timeToCompleteLevel = 0.0f;       // seconds left (state)

    void Start() override;
    void Update() override;

    void starton_failtime();

    // "0" + minutes + ":" + seconds, the seconds padded to two digits.
    static std::string Format(int minutes, int seconds);
};
