#pragma once
// Buttons of the ad test menu: switch between its two panels, or go to the scene "GamePlay".
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class AdsTest_Lumo : public Component {
public:
    static void Register();
    Ref<GameObject> MainMenuPannel;
    Ref<GameObject> selectionPannel;
    void BtnMainMenu();
    void BtnSelection();
    void BtnGamePlay();
};
