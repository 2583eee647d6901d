#include "menus/HudTextSize.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunStatic.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextScale.h"

namespace {
constexpr const char* kKey = "hud.text_scale";

// Rounds instead of truncating, so a float product just below a whole number, such as 139.99999,
// still prints as 140%.
std::string Percent(float scale) { return std::to_string(static_cast<int>(std::lround(scale * 100))) + "%"; }
}  // namespace

void HudTextSize::Register() {
    ComponentRegistry::Register<HudTextSize>("HudTextSize")
        .Field("target", &HudTextSize::target)
        .Field("marks", &HudTextSize::marks)
        .Field("choices", &HudTextSize::choices)
        .Method("SetTextScale", &HudTextSize::SetTextScale);
}

float HudTextSize::Current() {
    std::string text = Settings::Get(kKey);
    if (text.empty()) return kMin;
    // Read here rather than by GetFloat: the one line below covers a bad value of any kind.
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (*end) v = -1.0f;
    float clamped = std::isfinite(v) && v > 0 ? std::clamp(v, kMin, kMax) : kMin;
    if (clamped != v) {
        // Once per bad value, however often it is read.
        static RunStatic<std::string> warned;
        if (warned != text) {
            warned = text;
            Debug::LogWarning("Settings: hud.text_scale \"" + text + "\" is outside " + Percent(kMin) + " to " +
                              Percent(kMax) + "; using " + Percent(clamped));
        }
    }
    return clamped;
}

void HudTextSize::OnEnable() {
    float scale = Current();
    if (target) {
        // Once a run, from the driving HUD itself (the objective lines follow it quietly).
        if (target->scale != scale && target->GetComponent<Canvas>()) Debug::Log("HUD text size: " + Percent(scale));
        target->scale = scale;
    }
    ShowMarks(scale);
}

void HudTextSize::SetTextScale(float scale) {
    // Clamping first keeps the saved text within the range Current accepts; 1.2 is stored as
    // "1.20".
    scale = std::clamp(scale, kMin, kMax);
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(scale));
    Settings::SaveUserValue(kKey, text);
    if (target) target->scale = scale;
    ShowMarks(scale);
}

void HudTextSize::ShowMarks(float scale) {
    // The nearest choice is lit: a size set in the file between two choices still shows one.
    size_t best = 0;
    // The strict comparison keeps the earlier choice on a tie. For 1.25 the distances are 0.25,
    // 0.05 and 0.15, so index 1 wins.
    for (size_t i = 1; i < choices.size(); ++i)
        if (std::fabs(choices[i] - scale) < std::fabs(choices[best] - scale)) best = i;
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->SetActive(i == best);
}
