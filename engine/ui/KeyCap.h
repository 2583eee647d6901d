#pragma once
// The key of a control, written on it: the Text on this object shows the first key of the
// KeyShortcut on its parent ("Space", "Esc"), or the pad's button for its action while a pad is in
// use, and follows a remapping at once. Empty (and so not drawn) when the shortcut has no key.
#include <string>

#include "engine/core/Component.h"

class KeyCap : public Component {
public:
    void OnEnable() override { Update(); }
    void Update() override;
    // What the cap reads now.
    std::string Caption() const;
};
