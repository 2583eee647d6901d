#pragma once
// The HUD's text size, a setting ("hud.text_scale", 1 to 1.4; a value outside is clamped with a
// log line): beside a TextScale of the driving HUD it draws those texts that much larger; in the settings
// panel its three choices (100 %, 120 %, 140 %) light the mark of the size in force and store a
// new one in the user's settings file, so the next level reads it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class TextScale;

class HudTextSize : public Component {
public:
    static void Register();
    static constexpr float kMin = 1.0f, kMax = 1.4f;

    Ref<TextScale> target;               // the HUD texts to scale, if any
    std::vector<Ref<GameObject>> marks;  // one per entry of `choices`
    std::vector<float> choices{1.0f, 1.2f, 1.4f};

    void OnEnable() override;
    void SetTextScale(float scale);  // bound to the choice buttons

    // The setting, clamped.
    static float Current();

private:
    void ShowMarks(float scale);
};
