#pragma once
// The controls section of the settings: one row per remappable action showing its keys. A row's
// button listens for the next key pressed and binds it to that action (Esc cancels); Reset puts
// every key back. Changes act at once and are saved (ControlBindings).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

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
    int listening_ = -1;
};
