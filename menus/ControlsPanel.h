#pragma once
// The controls section of the settings: one row per remappable action showing its keys. A row's
// button listens for the next key pressed and binds it to that action (Esc cancels); Reset puts
// every key back. A key works one action: taking one another action has swaps their keys, and
// Enter and Tab stay the menus'. Changes act at once and are saved (ControlBindings).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "progress/ControlBindings.h"

class Text;

class ControlsPanel : public Component {
public:
    static void Register();

    std::vector<Ref<Text>> rows;  // in the order of ControlBindings::Actions()
    Ref<Text> hint;

    void OnEnable() override;
    void Update() override;
    void Show();  // the panel's own object, from the settings' KEYS button
    void Hide();
    void Rebind(int row);
    void ResetControls();

    int listening() const { return listening_; }

private:
    void Refresh();
    // Binds `key` to the action; a note for the hint when it moved or refused a key, else empty.
    std::string Assign(const ControlBindings::Action& action, KeyCode key);
    int listening_ = -1;
};
