#include "app/runner/EngineSetup.h"

#include "app/demo/DemoComponents.h"
#include "app/runner/ClipSynth.h"
#include "app/runner/GameComponents.h"
#include "app/runner/PrefsSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/kits/CameraGroundGuard.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/EngineComponents.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"

void EngineSetup::RegisterComponents() {
    RegisterEngineComponents();
    RegisterDemoComponents();
    RegisterGameComponents();
}

void EngineSetup::Install(const std::string& dataDir) {
    Input::Install();
    Physics::Install();
    Tweens::Install();
    UI::Install();
    Audio::Install();
    CameraGroundGuard::Install();
    Engine::AddSystem(&PrefsSystem::Instance());
    if (!dataDir.empty()) PlayerPrefs::Open(dataDir);
    // Scenes name their sounds; headless runs have the same clips (and lengths) as the window.
    ClipSynth::RegisterAll();
    RegisterComponents();
}

void EngineSetup::Shutdown() {
    // The scenes go while every system still exists (not in static destruction), then the final
    // flush. The quit callbacks have run already (Engine::Shutdown).
    Engine::Reset();
    PlayerPrefs::Close();
}
