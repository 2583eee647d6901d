/*
 * Lets the player remap keys from a list of rows. The waiting state is one number, listening_: -1
 * when idle, else the index of the action that wants a key. Rebind sets it, and Update hands the
 * next key pressed to Assign, which binds, swaps or refuses it. Refresh then redraws the rows from
 * the stored bindings.
 */
#include "menus/ControlsPanel.h"

#include <utility>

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

// A wait left over from before the panel was hidden is dropped, so reopening does not catch a key
// by surprise.
void ControlsPanel::OnEnable() {
    listening_ = -1;
    Refresh();
}

void ControlsPanel::Refresh() {
    const auto& actions = ControlBindings::Actions();
    // Stops at the shorter of the two lists, so a missing row or a missing action is never read.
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
    // This check keeps listening_ a valid index, on which Refresh and Update rely without testing
    // again.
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
    // Tested before the scan, so Escape can only cancel and is never bound.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        listening_ = -1;
        Refresh();
        return;
    }
    // If several keys go down in the same frame, the one with the lowest code is taken.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        auto key = static_cast<KeyCode>(k);
        if (!Input::GetKeyDown(key)) continue;
        const std::string note = Assign(ControlBindings::Actions()[listening_], key);
        listening_ = -1;
        Refresh();
        // Written after Refresh, which would otherwise replace it with the standing hint.
        if (hint && !note.empty()) hint->text = note;
        return;
    }
}

std::string ControlsPanel::Assign(const ControlBindings::Action& action, KeyCode key) {
    // Enter answers prompts and presses the focused button; Tab moves the focus.
    if (key == KeyCode::Return || key == KeyCode::Tab)
        return KeyBindings::Describe({key, KeyCode::None}) + " is kept for the menus: choose another key";
    // Read before anything is bound, since this is the key handed over in the swap.
    const KeyBindings::Binding old = KeyBindings::Get(action.name);
    // A key works one action: the action that had it takes this one's old key in exchange.
    std::string note;
    for (const auto& other : ControlBindings::Actions()) {
        if (std::string(other.name) == action.name) continue;
        KeyBindings::Binding b = KeyBindings::Get(other.name);
        if (b.key != key && b.altKey != key) continue;
        // If this action has A and the other has B, pressing B gives the other A. If the other had
        // B and A, both slots would become A, so the second is emptied. An empty first slot is
        // filled from the second.
        if (b.key == key) b.key = old.key;
        if (b.altKey == key) b.altKey = old.key;
        if (b.altKey == b.key) b.altKey = KeyCode::None;
        if (b.key == KeyCode::None) std::swap(b.key, b.altKey);
        if (b.key == KeyCode::None)
            return KeyBindings::Describe({key, KeyCode::None}) + " is the only key of " + other.label +
                   ": give it another first";
        ControlBindings::Bind(other.name, b);
        note = KeyBindings::Describe({key, KeyCode::None}) + " was on " + other.label + ": it now has " +
               KeyBindings::Describe(b);
    }
    // The new key alone: a second key of the old binding would surprise the player.
    ControlBindings::Bind(action.name, {key, KeyCode::None});
    return note;
}
