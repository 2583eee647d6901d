#pragma once
// The other splash switcher: after `time` seconds it has the scene loader show the menu, marks the
// menu as entered from the splash, and a moment later (2 s with an app-open ad ready, else 5 s)
// asks the ad orchestrator to show its app-open ad over the menu.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SceneLoaderKit;

class SceneSwitch_Lumo : public Component {
public:
    static void Register();

    int time = 3;
    Ref<SceneLoaderKit> sceneLoader;

    void Awake() override;
    void Switch();
    // Detached: 2 s (an app-open ad ready) or 5 s after the switch, the app-open ad over the menu.
    static Routine AfterSwitch();
};
