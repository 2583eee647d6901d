#pragma once
// Puts the whole engine together for a run: every system in the frame loop, the preference store in
// the data folder (flushed at the end of each frame and closed at quit), and every engine and game
// component registered with the scene loader.
#include <string>

class EngineSetup {
public:
    // Idempotent for the systems and registrations; opens the preferences in dataDir when it is set.
    static void Install(const std::string& dataDir);
    // Component registrations only (what a scene load needs).
    static void RegisterComponents();
    // After Engine::Shutdown: frees the scenes, then the preference store closes (after a final flush).
    static void Shutdown();
};
