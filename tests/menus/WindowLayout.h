#pragma once
// What a player sees of the UI's layout, from the rects alone (no renderer): every shown control
// and every shown text (as the ink its words take, wrapped or shrunk the way the desktop draws them
// in the DejaVu fonts), in draw order. Report() names each control or text the window cuts, and
// each pair that overlap where nothing drawn between them hides the first.
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

class GameObject;

namespace window_layout {
struct Item {
    GameObject* go = nullptr;
    Rect r;  // screen pixels
    int order = 0;
    bool text = false;
};

// The shown controls and texts and what hides them, laid out for the window size now.
class Layout {
public:
    Layout();
    // "cut: A" and "overlap: A | B" lines; empty when the screen is sound.
    std::string Report() const;
    // The item of this object, or nullptr when it is not shown.
    const Item* Of(const std::string& path) const;

    // The ink of a text in canvas units: its box's width for wrapping, its font size in canvas
    // units. Exposed for its test.
    static Vector2 InkSize(const std::string& text, float size, bool bold, float wrapWidth);

private:
    std::vector<Item> items_;
    std::vector<Item> covers_;  // near-opaque plain images
    bool Hidden(const Item& item, const Rect& area, int after, int before) const;
};
}  // namespace window_layout
