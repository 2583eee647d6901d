#pragma once
// The frame clock, sampled once per frame by the engine; everything reads the same values.
class Time {
public:
    static inline float deltaTime = 0.0f;          // real frame time x timeScale
    static inline float unscaledDeltaTime = 0.0f;  // real frame time
    static inline float timeScale = 1.0f;          // 0 pauses scaled time, delayed calls and fixed steps
    static inline float time = 0.0f;               // scaled seconds since start
    static inline float unscaledTime = 0.0f;       // real seconds since start
    // The same clocks kept in double: a float sum of 1/60 s drifts by a frame within seconds, so
    // delayed calls, waits and delayed destruction compare against these.
    static inline double timeAsDouble = 0.0;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0.0f;
        timeAsDouble = unscaledTimeAsDouble = 0.0;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};
