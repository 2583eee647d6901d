/*
 * Shows the key or pad button of the parent's KeyShortcut in this object's Text, rebuilding the
 * caption on each Update and on being enabled, so the two never need to notify each other.
 */
#include "engine/ui/KeyCap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Text.h"

std::string KeyCap::Caption() const {
    Transform* parent = transform->parent();
    auto* shortcut = parent ? parent->gameObject->GetComponent<KeyShortcut>() : nullptr;
    if (!shortcut) return "";
    if (KeyBindings::gamepadInUse) return shortcut->action.empty() ? "" : KeyBindings::PadName(shortcut->action);
    const KeyBindings::Binding keys = shortcut->Keys();
    // Passing None as the second key keeps the alternative out of the caption.
    return keys.key == KeyCode::None ? "" : KeyBindings::Describe({keys.key, KeyCode::None});
}

void KeyCap::Update() {
    if (auto* text = GetComponent<Text>()) {
        std::string caption = Caption();
        if (text->text != caption) text->text = caption;
    }
}
