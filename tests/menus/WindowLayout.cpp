#include "tests/menus/WindowLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace window_layout {
namespace {
// Advance widths of ' ' to '~' in thousandths of the font size, read from DejaVu Sans and DejaVu
// Sans Bold (the fonts the desktop draws with); their line height is 1.165 of the size.
const short kRegular[95] = {318,  401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,
                            636,  636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,
                            1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,
                            603,  787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,
                            500,  613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,
                            635,  635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};
const short kBold[95] = {348,  456, 521, 838, 696, 1002, 872, 306,  457, 457, 523, 838, 380, 415,  380, 365,
                         696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 580,
                         1000, 774, 762, 734, 830, 683,  683, 821,  837, 372, 372, 775, 637, 995,  837, 850,
                         733,  850, 770, 720, 682, 812,  774, 1103, 771, 724, 725, 457, 365, 457,  838, 500,
                         500,  675, 716, 593, 716, 678,  435, 716,  712, 343, 343, 665, 343, 1042, 712, 687,
                         716,  716, 493, 595, 478, 712,  652, 924,  645, 652, 582, 712, 365, 712,  838};
constexpr float kLineHeight = 1.165f;
constexpr float kCoverAlpha = 0.8f;  // an image at least this opaque hides what lies under it
constexpr float kSlack = 1.0f;       // pixels of overlap or overhang let pass

float Advance(const std::string& s, bool bold) {
    const short* table = bold ? kBold : kRegular;
    float w = 0;
    for (unsigned char c : s) w += c >= 32 && c < 127 ? table[c - 32] : (c >= 0xC0 ? 700 : 0);  // one per UTF-8 letter
    return w / 1000.0f;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (Transform* t = b->transform->parent(); t; t = t->parent())
        if (t->gameObject == a) return true;
    return false;
}

Rect Screen(const Canvas& canvas, const Rect& r) {
    Vector2 a = canvas.CanvasToScreen(r.min()), b = canvas.CanvasToScreen(r.max());
    return Rect::MinMax(a.x, a.y, b.x, b.y);
}

bool Overlap(const Rect& a, const Rect& b, Rect& both) {
    both = Rect::Intersect(a, b);
    return both.width > kSlack && both.height > kSlack;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// The ink of a label in its box (canvas units), placed by its alignment.
Rect Ink(const Text& t, const Rect& box, float unitsPerPoint) {
    float size = static_cast<float>(t.fontSize) * unitsPerPoint;
    Vector2 ink;
    if (t.shrinkToFit) {
        float w = Advance(t.text, t.bold) * size, room = box.width - size;
        float least = static_cast<float>(t.minFontSize) * unitsPerPoint;
        if (room > 0 && w > room) size = std::max(least, size * room / w);
        ink = {Advance(t.text, t.bold) * size, kLineHeight * size};
    } else {
        ink = Layout::InkSize(t.text, size, t.bold, box.width);
    }
    int col = static_cast<int>(t.alignment) % 3, line = static_cast<int>(t.alignment) / 3;
    float x = col == 0 ? box.xMin() : col == 1 ? box.center().x - ink.x * 0.5f : box.xMax() - ink.x;
    float y = line == 0 ? box.yMax() - ink.y : line == 1 ? box.center().y - ink.y * 0.5f : box.yMin();
    // The letters themselves leave a tenth of the size free above the capitals and below the
    // descenders of a line's height.
    const float free = 0.1f * size;
    return {x, y + free, ink.x, std::max(0.0f, ink.y - 2 * free)};
}
}  // namespace

Vector2 Layout::InkSize(const std::string& text, float size, bool bold, float wrapWidth) {
    // Greedy wrapping at spaces, as the desktop's font library does; a word wider than the box
    // stands on a line of its own, wider than the box.
    float widest = 0, line = 0;
    int lines = 1;
    const float space = Advance(" ", bold) * size;
    size_t i = 0;
    while (i <= text.size()) {
        size_t end = text.find_first_of(" \n", i);
        if (end == std::string::npos) end = text.size();
        float word = Advance(text.substr(i, end - i), bold) * size;
        if (line > 0 && line + space + word > wrapWidth + 0.5f) {
            widest = std::max(widest, line);
            line = word, ++lines;
        } else {
            line += (line > 0 ? space : 0) + word;
        }
        if (end < text.size() && text[end] == '\n') {
            widest = std::max(widest, line);
            line = 0, ++lines;
        }
        i = end + 1;
    }
    return {std::max(widest, line), lines * kLineHeight * size};
}

Layout::Layout() {
    int order = 0;
    auto walk = [&](auto& self, Transform* t, const Canvas& canvas, Rect clip, bool clipped) -> void {
        GameObject* go = t->gameObject;
        if (!go->activeSelf() || go->isDestroying()) return;
        if (auto* rt = go->GetComponent<RectTransform>()) {
            const Rect box = rt->CanvasRect();
            auto add = [&](std::vector<Item>& to, Rect r, bool text) {
                r = Screen(canvas, r);
                if (clipped) r = Rect::Intersect(r, clip);
                if (r.width > 0 && r.height > 0) to.push_back({go, r, order++, text});
            };
            if (auto* s = go->GetComponent<Selectable>(); s && s->enabled()) add(items_, box, false);
            if (auto* text = go->GetComponent<Text>();
                text && text->enabled() && !text->text.empty() && text->DrawAlpha() > 0.05f)
                add(items_, Ink(*text, box, std::fabs(rt->CanvasScale().y)), true);
            // A backing (a badge's too) hides what lies under it; a button over another is an overlap.
            if (auto* img = go->GetComponent<Image>();
                img && img->enabled() && img->sprite.name.empty() && img->type == Image::Type::Simple &&
                img->DrawAlpha() >= kCoverAlpha && !go->GetComponent<Selectable>())
                add(covers_, box, false);
            if (auto* scroll = go->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
                Rect view = Screen(canvas, scroll->ViewRect());
                add(items_, scroll->ViewRect(), false);  // the view itself must fit the window
                clip = clipped ? Rect::Intersect(clip, view) : view;
                clipped = true;
            }
        }
        for (Transform* child : t->children()) self(self, child, canvas, clip, clipped);
    };
    for (Canvas* canvas : Canvas::RootCanvases()) walk(walk, canvas->transform, *canvas, {}, false);
}

bool Layout::Hidden(const Item& item, const Rect& area, int after, int before) const {
    for (const Item& c : covers_)
        if (c.order > after && c.order < before && c.go != item.go && !IsAncestor(c.go, item.go) && Inside(area, c.r))
            return true;
    return false;
}

std::string Layout::Report() const {
    std::string out;
    const Rect window = {0, 0, Canvas::ScreenSize().x, Canvas::ScreenSize().y};
    std::vector<const Item*> seen;
    for (const Item& i : items_)
        if (!Hidden(i, i.r, i.order, 1 << 30)) seen.push_back(&i);
    for (const Item* i : seen)
        if (!Inside(i->r, window)) out += "cut: " + i->go->path() + "\n";
    for (size_t a = 0; a < seen.size(); ++a) {
        for (size_t b = a + 1; b < seen.size(); ++b) {
            const Item &x = *seen[a], &y = *seen[b];
            Rect both;
            if (x.go == y.go || IsAncestor(x.go, y.go) || IsAncestor(y.go, x.go) || !Overlap(x.r, y.r, both)) continue;
            // Something drawn over the first and under the second keeps them apart.
            if (Hidden(x, both, x.order, y.order)) continue;
            out += "overlap: " + x.go->path() + " | " + y.go->path() + "\n";
        }
    }
    return out;
}

const Item* Layout::Of(const std::string& path) const {
    for (const Item& i : items_)
        if (i.go->path() == path) return &i;
    return nullptr;
}
}  // namespace window_layout
