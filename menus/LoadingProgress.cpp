/*
 * OnEnable restarts the count and Update advances it by frame time until the object deactivates
 * itself, so showing the object again runs the bar from zero. At a `multiplaxer` of 20 that takes
 * about five seconds.
 */
#include "menus/LoadingProgress.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void LoadingProgress::Register() {
    ComponentRegistry::Register<LoadingProgress>("LoadingProgress")
        .Field("multiplaxer", &LoadingProgress::multiplaxer)
        .Field("loadingProgress", &LoadingProgress::loadingProgress)
        .Field("slider", &LoadingProgress::slider)
        .Field("ShowLoadingAmount", &LoadingProgress::ShowLoadingAmount);
}

void LoadingProgress::OnEnable() {
    Time::timeScale = 1.0f;
    if (slider) slider->SetValue(0.0f);
    if (ShowLoadingAmount) ShowLoadingAmount->text = "0%";
    loadingProgress = 0.0f;
}

void LoadingProgress::Update() {
    loadingProgress += Time::deltaTime * static_cast<float>(multiplaxer);
    // Exactly 100 is still drawn. The slider gets a fraction and the text a whole number: 37.9
    // gives 0.379 and "37%".
    if (loadingProgress <= 100.0f) {
        if (slider) slider->SetValue(loadingProgress / 100.0f);
        if (ShowLoadingAmount)
            ShowLoadingAmount->text = std::to_string(static_cast<int>(std::floor(loadingProgress))) + "%";
    } else {
        gameObject->SetActive(false);
    }
}
