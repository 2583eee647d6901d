/*
 * Moves a keyboard focus over the buttons and sliders of the root canvases that allow it. Update
 * turns the frame's keys into Next, Move, a slider step or Submit. Next and Move gather their
 * candidates afresh through Reachable, which walks the hierarchy and keeps what a raycast finds on
 * top, and hand their choice to Select, which also scrolls it into view. The state is one object
 * id, checked again at each read, so a control that is switched off reads as no focus.
 */
#include "engine/ui/UINavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRaycaster.h"

namespace {
// Finds the nearest enabled scroll view, starting at the parent; a disabled one is passed over in
// favour of one further out.
ScrollRect* ScrollAbove(const Selectable* s) {
    for (Transform* t = s->transform->parent(); t; t = t->parent())
        if (auto* scroll = t->gameObject->GetComponent<ScrollRect>(); scroll && scroll->enabled()) return scroll;
    return nullptr;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (const Transform* t = go ? go->transform : nullptr; t; t = t->parent())
        if (t->gameObject == ancestor) return true;
    return false;
}

// An inactive object cuts off its whole subtree. Selectables that are neither a Button nor a
// Slider are left out, as the keys here have nothing to do with them.
void Collect(GameObject* go, std::vector<Selectable*>& out) {
    if (!go->activeInHierarchy()) return;
    for (Selectable* s : go->GetComponents<Selectable>())
        if (s->enabled() && (dynamic_cast<Button*>(s) || dynamic_cast<Slider*>(s))) out.push_back(s);
    for (Transform* child : go->transform->children()) Collect(child->gameObject, out);
}

Vector2 Center(const Selectable* s) {
    auto* rt = s->GetComponent<RectTransform>();
    return rt ? rt->CanvasRect().center() : Vector2{};
}

bool IsDefault(const Selectable* s) {
    for (KeyShortcut* k : s->gameObject->GetComponents<KeyShortcut>())
        if (k->mode == KeyShortcut::Mode::Click && (k->key == KeyCode::Return || k->altKey == KeyCode::Return))
            return true;
    return false;
}

// Top to bottom in rows, then left to right.
bool ReadingOrder(const Selectable* a, const Selectable* b) {
    Vector2 pa = Center(a), pb = Center(b);
    if (std::fabs(pa.y - pb.y) > 20.0f) return pa.y > pb.y;
    return pa.x < pb.x;
}

void ScrollIntoView(Selectable* s) {
    ScrollRect* scroll = ScrollAbove(s);
    auto* rt = s->GetComponent<RectTransform>();
    if (!scroll || !rt || !scroll->content) return;
    const Rect view = scroll->ViewRect(), r = rt->CanvasRect(), content = scroll->content->CanvasRect();
    // Spare is how far the content can travel, which is what the normalised range 0..1 spans. With
    // none there is nothing to scroll, and the division below is avoided.
    const float spareX = content.width - view.width, spareY = content.height - view.height;
    if (spareX > 0) {
        float shift = 0;
        if (r.xMin() < view.xMin()) shift = r.xMin() - view.xMin();
        // With content 1000 wide in a view of 600, spare is 400, so a control sticking out 100 on
        // the right adds 0.25 to the position. For a control that sticks out on both sides this
        // second test wins and its right edge is lined up.
        if (r.xMax() > view.xMax()) shift = r.xMax() - view.xMax();
        if (shift != 0)
            scroll->SetHorizontalNormalizedPosition(scroll->horizontalNormalizedPosition() + shift / spareX);
    }
    if (spareY > 0) {
        float shift = 0;
        if (r.yMin() < view.yMin()) shift = r.yMin() - view.yMin();
        // Same as across: position 1 is the top, so sticking out above raises it. A control taller
        // than the view ends with its top edge in sight.
        if (r.yMax() > view.yMax()) shift = r.yMax() - view.yMax();
        if (shift != 0) scroll->SetVerticalNormalizedPosition(scroll->verticalNormalizedPosition() + shift / spareY);
    }
}
}  // namespace

// An unreachable control reads as null but its id stays, so the focus comes back if the control
// can be reached again before something else is selected.
Selectable* UINavigation::selected() {
    auto* s = static_cast<Selectable*>(Object::Resolve(selected_));
    return s && IsReachable(s) ? s : nullptr;
}

void UINavigation::Select(Selectable* s) {
    selected_ = s ? s->id() : ObjectId{};
    if (s) ScrollIntoView(s);
}

void UINavigation::Clear() { selected_ = ObjectId{}; }

bool UINavigation::FocusRect(Rect& out) {
    Selectable* s = selected();
    auto* rt = s ? s->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    out = rt->CanvasRect();
    return true;
}

bool UINavigation::IsReachable(Selectable* s) {
    auto* rt = s ? s->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas && canvas->keyboardNavigation && IsOnTop(s);
}

// Tests the centre point alone: a control whose middle is covered does not count, even if its
// edges show.
bool UINavigation::IsOnTop(Selectable* s) {
    if (!s || !s->IsInteractable()) return false;
    auto* rt = s->GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    if (UIRaycaster::Hit(rt->CanvasRect().center()) == s) return true;
    // Out of its scroll view's sight it still counts while the view itself can be reached.
    if (ScrollRect* scroll = ScrollAbove(s)) {
        // Hitting the scroll view or anything inside it will do; a dialog over the view's centre
        // makes its scrolled-out controls unreachable too.
        GameObject* top = UIRaycaster::HitObject(scroll->ViewRect().center());
        return top && IsAncestorOrSelf(scroll->gameObject, top);
    }
    return false;
}

std::vector<Selectable*> UINavigation::Reachable() {
    std::vector<Selectable*> all, out;
    for (Canvas* c : Canvas::RootCanvases())
        if (c->keyboardNavigation) Collect(c->gameObject, all);
    for (Selectable* s : all)
        if (IsReachable(s)) out.push_back(s);
    return out;
}

// Directions are canvas ones, Y up, so (0, 1) is up. With no focus any call, even (0, 0), picks
// the starting control: the default one, else the first in reading order.
void UINavigation::Move(int dx, int dy) {
    std::vector<Selectable*> options = Reachable();
    if (options.empty()) return Clear();
    Selectable* current = selected();
    if (!current) {
        auto def = std::find_if(options.begin(), options.end(), IsDefault);
        Select(def != options.end() ? *def : *std::min_element(options.begin(), options.end(), ReadingOrder));
        return;
    }
    const Vector2 from = Center(current);
    Selectable* best = nullptr;
    float bestScore = 1e30f;
    for (Selectable* s : options) {
        if (s == current) continue;
        const Vector2 d = Center(s) - from;
        const float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
        const float across = std::fabs(dx != 0 ? d.y : d.x);
        // Drops controls behind or level with the current one. With (0, 0) this drops all of them,
        // so an existing focus stays put.
        if (along <= 1.0f) continue;
        // Straight ahead wins over nearer ones far off the line.
        const float score = along + 2.0f * across;
        // Pressing right, a control 200 straight ahead scores 200 and beats one 100 ahead but 60
        // off the line, which scores 220. On a tie the earlier candidate stays.
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) Select(best);
}

void UINavigation::Next(bool backwards) {
    std::vector<Selectable*> options = Reachable();
    if (options.empty()) return Clear();
    std::sort(options.begin(), options.end(), ReadingOrder);
    Selectable* current = selected();
    auto it = std::find(options.begin(), options.end(), current);
    if (!current || it == options.end()) {
        Select(backwards ? options.back() : options.front());
        return;
    }
    const long n = static_cast<long>(options.size());
    // Wraps at both ends: of 4 controls, forwards from 3 gives 0, and backwards from 0 gives 3.
    // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative.
    const long i = (it - options.begin() + (backwards ? n - 1 : 1)) % n;
    Select(options[static_cast<size_t>(i)]);
}

void UINavigation::Submit() {
    Selectable* s = selected();
    auto* button = dynamic_cast<Button*>(s);
    if (!button) return;
    // Press refuses a control that is not interactable, so no click follows. Release comes first
    // so that the click handler does not run with the button still held.
    if (button->Press()) {
        button->Release();
        button->Click();
    }
}

void UINavigation::Update() {
    // A mouse press drops the focus, and the keys of that frame are ignored here.
    if (Input::GetMouseButtonDown(0)) {
        Clear();
        return;
    }
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    // Read before Tab or the vertical arrows can move the focus, so left and right in the same
    // frame still go to the slider that had it.
    auto* slider = dynamic_cast<Slider*>(selected());
    if (Input::GetKeyDown(KeyCode::Tab)) Next(shift);
    if (Input::GetKeyDown(KeyCode::UpArrow)) Move(0, 1);
    if (Input::GetKeyDown(KeyCode::DownArrow)) Move(0, -1);
    const bool left = Input::GetKeyDown(KeyCode::LeftArrow), right = Input::GetKeyDown(KeyCode::RightArrow);
    if (slider && (left || right)) {
        // A tenth of the range per key press: a slider from 0 to 50 moves by 5. A focused slider
        // keeps left and right to itself; Tab, up and down leave it.
        const float step = (slider->maxValue() - slider->minValue()) * 0.1f;
        slider->SetValue(slider->value() + (right ? step : -step));
    } else {
        if (left) Move(-1, 0);
        if (right) Move(1, 0);
    }
    // Enter works at once: with no focus shown it presses the screen's default control.
    if (Input::GetKeyDown(KeyCode::Return) && !KeyShortcut::Used(KeyCode::Return)) {
        if (!selected()) Move(0, 0);
        // Marked before Submit runs the click, so a shortcut that checks Enter later this frame
        // does not act on it again. The key is used up even when the focus is a slider, where
        // Submit does nothing.
        KeyShortcut::Use(KeyCode::Return);
        Submit();
    }
}
