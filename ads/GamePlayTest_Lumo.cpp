/*
 * Moves a test gameplay screen between its running view and three result or pause panels. Opening
 * a panel hides the running view, and going back restores it; no state is kept besides which
 * objects are shown.
 */
#include "ads/GamePlayTest_Lumo.h"

#include "common/Show.h"
#include "engine/core/SceneManager.h"
#include "engine/serialization/ComponentRegistry.h"

void GamePlayTest_Lumo::Register() {
    ComponentRegistry::Register<GamePlayTest_Lumo>("GamePlayTest_Lumo")
        .Field("pasuePannel", &GamePlayTest_Lumo::pasuePannel)
        .Field("gameOverPannel", &GamePlayTest_Lumo::gameOverPannel)
        .Field("gameSuccessPannel", &GamePlayTest_Lumo::gameSuccessPannel)
        .Field("gameOn", &GamePlayTest_Lumo::gameOn)
        .Method("btnPause", &GamePlayTest_Lumo::btnPause)
        .Method("btnGameOver", &GamePlayTest_Lumo::btnGameOver)
        .Method("btnGameSuccess", &GamePlayTest_Lumo::btnGameSuccess)
        .Method("btnBack", &GamePlayTest_Lumo::btnBack)
        .Method("btnBackMainMenu", &GamePlayTest_Lumo::btnBackMainMenu);
}

void GamePlayTest_Lumo::btnPause() {
    Show(pasuePannel, true);
    Show(gameOn, false);
}

void GamePlayTest_Lumo::btnGameOver() {
    Show(gameOverPannel, true);
    Show(gameOn, false);
}

void GamePlayTest_Lumo::btnGameSuccess() {
    Show(gameSuccessPannel, true);
    Show(gameOn, false);
}

// Closes all three panels because nothing records which one was opened.
void GamePlayTest_Lumo::btnBack() {
    Show(gameOn, true);
    Show(gameOverPannel, false);
    Show(gameSuccessPannel, false);
    Show(pasuePannel, false);
}

void GamePlayTest_Lumo::btnBackMainMenu() {
    Show(gameOverPannel, false);
    Show(gameSuccessPannel, false);
    Show(pasuePannel, false);
    // The scene is chosen by index, not by name, so this depends on the order of the scene list.
    SceneManager::LoadScene(1);
}
