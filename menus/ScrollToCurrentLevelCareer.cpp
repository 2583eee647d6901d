/*
 * On each enable, turns the unlocked level from the preferences into a horizontal scroll position
 * and applies it to the level list.
 */
#include "menus/ScrollToCurrentLevelCareer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "progress/PrefsManager.h"

void ScrollToCurrentLevelCareer::Register() {
    ComponentRegistry::Register<ScrollToCurrentLevelCareer>("ScrollToCurrentLevelCareer")
        .Field("divider", &ScrollToCurrentLevelCareer::divider)
        .Field("currentValue", &ScrollToCurrentLevelCareer::currentValue)
        .Field("SelectionScrollRect", &ScrollToCurrentLevelCareer::SelectionScrollRect);
}

// With a divider of 20, level 5 gives 0, level 6 jumps to 6 / 20 = 0.3 and level 10 gives 0.5.
// Level 20 is tested before the division, so it reaches the end whatever divider the scene sets.
float ScrollToCurrentLevelCareer::PositionFor(int level, float divider) {
    if (level >= 1 && level <= 5) return 0.0f;
    if (level == 20) return 1.0f;
    // A divider of 0 would give infinity; the scroll view clamps what it is given.
    return divider != 0.0f ? static_cast<float>(level) / divider : 1.0f;
}

void ScrollToCurrentLevelCareer::OnEnable() {
    currentValue = PositionFor(PrefsManager::GetLevelLocking(), divider);
    Debug::Log("Scroll position " + std::to_string(currentValue));
    if (SelectionScrollRect)
        if (auto* scroll = SelectionScrollRect->GetComponent<ScrollRect>())
            scroll->SetHorizontalNormalizedPosition(currentValue);
}
