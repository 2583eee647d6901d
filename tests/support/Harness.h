#pragma once
// Tests drive a headless world with a manual clock: step, then assert.
#include <string>

class Harness {
public:
    explicit Harness(float frameTime = 1.0f / 60.0f);
    ~Harness();
    void Step(int frames = 1);
    void StepSeconds(float seconds);  // frames of frameTime until seconds have passed
    float frameTime;
    std::string dataDir;  // a fresh temporary folder, removed at the end
};
