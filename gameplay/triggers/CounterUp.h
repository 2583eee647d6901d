#pragma once
// Counts the time spent in the level upward; the reward screen shows it as the time taken.
#include <string>

#include "engine/core/Component.h"

class CounterUp : public Component {
public:
    static void Register();

    float MiliSecondCount = 0.0f;  // hundredths, 0..100
    float secondsCount = 0.0f;
    int minuteCount = 0;
    int hourCount = 0;
    bool stopTimer = false;
    std::string timer;  // "mm:ss"

    void Update() override;
};
