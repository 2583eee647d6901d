#pragma once
// A timed loading bar that follows no real load: `multiplaxer` percent per second from 0, shown on
// the slider and as "37%", and the object hides itself once it passes 100. Other code may jump
// `loadingProgress` forward.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Slider;
class Text;

class LoadingProgress : public Component {
public:
    static void Register();
    int multiplaxer = 1;
    float loadingProgress = 0.0f;
    Ref<Slider> slider;
    Ref<Text> ShowLoadingAmount;

    void OnEnable() override;
    void Update() override;
};
