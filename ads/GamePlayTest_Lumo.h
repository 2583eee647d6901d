#pragma once
// Buttons of the ad test gameplay screen: pause, game over, success, back, back to the menu.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class GamePlayTest_Lumo : public Component {
public:
    static void Register();
    Ref<GameObject> pasuePannel;
    Ref<GameObject> gameOverPannel;
    Ref<GameObject> gameSuccessPannel;
    Ref<GameObject> gameOn;
    void btnPause();
    void btnGameOver();
    void btnGameSuccess();
    void btnBack();
    void btnBackMainMenu();
};
