/*
 * Shows the key bound to each action and rebinds one at a time. listening_ carries the state: -1
 * is idle, otherwise it is the index of the action whose new key Update waits for. Each method
 * that changes listening_ calls Refresh afterwards, because the row texts and the hint are rebuilt
 * only there.
 */
#include "menus/ControlsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "progress/ControlBindings.h"

namespace {
constexpr const char* kHint = "Click an action, then press its new key";
}

void ControlsPanel::Register() {
    ComponentRegistry::Register<ControlsPanel>("ControlsPanel")
        .Field("rows", &ControlsPanel::rows)
        .Field("hint", &ControlsPanel::hint)
        .Method("Show", &ControlsPanel::Show)
        .Method("Hide", &ControlsPanel::Hide)
        .Method("Rebind", &ControlsPanel::Rebind)
        .Method("ResetControls", &ControlsPanel::ResetControls);
}

void ControlsPanel::OnEnable() {
    listening_ = -1;
    Refresh();
}

// Rows and actions are paired by index; the loop ends with the shorter list, and an unassigned row
// is skipped.
void ControlsPanel::Refresh() {
    const auto& actions = ControlBindings::Actions();
    for (size_t i = 0; i < rows.size() && i < actions.size(); ++i)
        if (rows[i])
            rows[i]->text =
                std::string(actions[i].label) + ":  " +
                (static_cast<int>(i) == listening_ ? std::string("press a key...")
                                                   : KeyBindings::Describe(KeyBindings::Get(actions[i].name)));
    if (hint)
        hint->text = listening_ >= 0
                         ? "Press the new key for " + std::string(actions[listening_].label) + " (Esc cancels)"
                         : kHint;
}

void ControlsPanel::Show() { gameObject->SetActive(true); }
void ControlsPanel::Hide() { gameObject->SetActive(false); }

void ControlsPanel::Rebind(int row) {
    // Keeps listening_ a valid index, since Refresh and Update use it on Actions() unchecked.
    if (row < 0 || row >= static_cast<int>(ControlBindings::Actions().size())) return;
    listening_ = row;
    Refresh();
}

void ControlsPanel::ResetControls() {
    listening_ = -1;
    ControlBindings::ResetToDefaults();
    Refresh();
}

void ControlsPanel::Update() {
    if (listening_ < 0 || !Input::anyKeyDown()) return;
    // Tested before the scan, which would otherwise bind Escape itself.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        listening_ = -1;
        Refresh();
        return;
    }
    // If several keys go down in one frame, the one with the lowest code wins.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        auto key = static_cast<KeyCode>(k);
        if (!Input::GetKeyDown(key)) continue;
        // The new key alone: a second key of the old binding would surprise the player.
        ControlBindings::Bind(ControlBindings::Actions()[listening_].name, {key, KeyCode::None});
        listening_ = -1;
        Refresh();
        return;
    }
}
