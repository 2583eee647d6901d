/*
 * Switches a test menu between two panels or leaves it for another scene. Each panel button sets
 * both panels, so the result does not depend on which one was open before. The handlers are
 * registered by name, so those strings must match what the buttons refer to.
 */
#include "ads/AdsTest_Lumo.h"

#include "common/Show.h"
#include "engine/core/SceneManager.h"
#include "engine/serialization/ComponentRegistry.h"

void AdsTest_Lumo::Register() {
    ComponentRegistry::Register<AdsTest_Lumo>("AdsTest_Lumo")
        .Field("MainMenuPannel", &AdsTest_Lumo::MainMenuPannel)
        .Field("selectionPannel", &AdsTest_Lumo::selectionPannel)
        .Method("BtnMainMenu", &AdsTest_Lumo::BtnMainMenu)
        .Method("BtnSelection", &AdsTest_Lumo::BtnSelection)
        .Method("BtnGamePlay", &AdsTest_Lumo::BtnGamePlay);
}

void AdsTest_Lumo::BtnMainMenu() {
    Show(MainMenuPannel, true);
    Show(selectionPannel, false);
}

void AdsTest_Lumo::BtnSelection() {
    Show(MainMenuPannel, false);
    Show(selectionPannel, true);
}

void AdsTest_Lumo::BtnGamePlay() { SceneManager::LoadScene("GamePlay"); }
