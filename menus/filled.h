#pragma once
// The train statistics bars: `SetEndpoint` refills the bar from empty to about endpoint / 100 at 0.6 per second.
// Ticks count 60 per second of scaled time; disabling empties the bar.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Image;

class filled : public Component {
public:
    static void Register();
    static constexpr float kRate = 60.0f / 100.0f;
    float stratpoint = 0.0f;
    float endpoint = 50.0f;
    Ref<Image> image;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SetEndpoint(int endpoint);
};
