#pragma once
// Keyboard focus for the UI: arrow keys and Tab (Shift+Tab back) move a visible focus between
// the buttons and sliders a player could click right now (shown, interactable, not covered by a
// panel, on a canvas that allows keyboard navigation), Enter presses the focused button, and
// Left/Right move a focused slider. The first key shows the focus on the screen's default button
// (one with an Enter shortcut), else the top-left one; a pointer press hides it again. Buttons
// in a scroll view count while the view is reachable, and focusing one scrolls it into view.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

class Selectable;

class UINavigation {
public:
    // The frame's work, run by the UI system after Update.
    static void Update();
    static Selectable* selected();
    static bool HasFocus() { return selected() != nullptr; }
    static void Select(Selectable* s);
    static void Clear();
    // The focused control's rect on the canvas (for the renderer); false without focus.
    static bool FocusRect(Rect& out);

    static std::vector<Selectable*> Reachable();
    static bool IsReachable(Selectable* s);
    // Shown, interactable and not covered (its scroll view reachable, for one in a scroll view).
    static bool IsOnTop(Selectable* s);

    // Moves the focus; exposed for tests and scripts. dx, dy: -1, 0 or 1.
    static void Move(int dx, int dy);
    static void Next(bool backwards);
    static void Submit();

private:
    static inline ObjectId selected_;
};
