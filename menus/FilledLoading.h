#pragma once
// A loading bar filling its first child's image at 0.1 per second until `endpoint` ticks; it also sets the time scale
// to 1 when it first shows. Ticks count 60 per second of scaled time; disabling empties the bar.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Image;

class FilledLoading : public Component {
public:
    static void Register();
    static constexpr float kRate = 20.0f / 200.0f;
    float stratpoint = 0.0f;
    float endpoint = 50.0f;
    Ref<Image> image;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
