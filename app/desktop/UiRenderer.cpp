/*
 * Turns the UI tree into a list of screen quads, where later quads cover earlier ones. Render
 * stores the frame size, opens the batch, and adds board labels, canvases, focus frame and toast
 * in that order before closing it. Walk goes down each canvas, handing clip, text scale and tints
 * to DrawImage and DrawText, which convert boxes to pixels and look up sprites or text masks. The
 * drawing helpers rely on width_, height_ and the open batch, so they must run between Begin and
 * End.
 */
#include "app/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/GpuTextures.h"
#include "engine/core/GameObject.h"
#include "engine/kits/VehicleUIButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UINavigation.h"

namespace {
using Clip = UiRenderer::Clip;

// Areas that don't overlap give a box whose max lies below its min; callers detect that with
// empty().
Clip Intersect(Clip a, Clip b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Clamping first keeps far-off coordinates within what an int can hold.
inline int Px(float v) { return static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))); }

}  // namespace

// Canvas y runs up and pixel y runs down, so the top edge comes from the larger y: on a 720 high
// screen, 100 to 150 becomes 570 to 620. Taking min and max keeps the corners ordered.
UiRenderer::PixelRect UiRenderer::ToPixels(const Rect& r, const Canvas& canvas, int height) const {
    Vector2 a = canvas.CanvasToScreen(r.min()), b = canvas.CanvasToScreen(r.max());
    float h = static_cast<float>(height);
    return {std::min(a.x, b.x), h - std::max(a.y, b.y), std::max(a.x, b.x), h - std::min(a.y, b.y)};
}

void UiRenderer::FillRect(int x0, int y0, int x1, int y1, Color color, Clip clip) {
    Clip box = Intersect(clip, {x0, y0, x1, y1});
    if (box.empty() || color.a <= 0.0f) return;
    QuadBatch::Quad q{};
    q.x0 = static_cast<float>(box.x0), q.y0 = static_cast<float>(box.y0);
    q.x1 = static_cast<float>(box.x1), q.y1 = static_cast<float>(box.y1);
    q.color = color;
    q.clip[0] = q.x0, q.clip[1] = q.y0, q.clip[2] = q.x1, q.clip[3] = q.y1;
    batch_.Add(q);
}

// The quad keeps the mask's full size and leaves the cutting to q.clip, as no texture coordinates
// are adjusted here. Shrinking the corners instead would squeeze the letters.
void UiRenderer::BlitMask(const TextCache::Mask& m, int left, int top, Color color, Clip clip, float depth) {
    clip = Intersect(clip, {0, 0, width_, height_});
    if (clip.empty() || color.a <= 0.0f) return;
    QuadBatch::Quad q{};
    q.x0 = static_cast<float>(left), q.y0 = static_cast<float>(top);
    q.x1 = static_cast<float>(left + m.width), q.y1 = static_cast<float>(top + m.height);
    q.color = color;
    q.mode = QuadBatch::Mode::Mask;
    // The mask's serial number, cast to a pointer, serves as the lookup key; it must not be
    // dereferenced.
    q.texture = gpu_.Get(reinterpret_cast<const void*>(static_cast<uintptr_t>(m.serial)), m.alpha.data(), m.width,
                         m.height, GpuTextures::Kind::Mask);
    q.clip[0] = static_cast<float>(clip.x0), q.clip[1] = static_cast<float>(clip.y0);
    q.clip[2] = static_cast<float>(clip.x1), q.clip[3] = static_cast<float>(clip.y1);
    // With a depth the 3D view's nearer pixels hide it, as a train passing in front of a board.
    q.depthTested = depth <= 1.0f;
    // DrawText and DrawToast leave depth at its default of 2, which turns the test off, so they
    // lie over the 3D view. DrawLabels passes a real depth.
    q.depth = depth;
    batch_.Add(q);
}

void UiRenderer::DrawImage(const Image& image, const PixelRect& r, Color tint, Clip clip) {
    Color c{image.color.r * tint.r, image.color.g * tint.g, image.color.b * tint.b,
            Mathf::Clamp01(image.DrawAlpha() * tint.a)};
    // Less than half a step of an 8-bit alpha would not be visible.
    if (c.a <= 0.5f / 255.0f) return;
    PixelRect fr = r;
    bool radial = false;
    float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (image.type == Image::Type::Filled) {
        if (fill <= 0.0f) return;
        float w = r.x1 - r.x0, h = r.y1 - r.y0;
        switch (image.fillMethod) {
            // A bar from 100 to 300 filled to 0.25 covers 100 to 150, or 250 to 300 with origin 1.
            case Image::FillMethod::Horizontal:
                if (image.fillOrigin == 1)
                    fr.x0 = r.x1 - w * fill;
                else
                    fr.x1 = r.x0 + w * fill;
                break;
            case Image::FillMethod::Vertical:  // origin 0 is the bottom, which is the larger pixel y
                if (image.fillOrigin == 1)
                    fr.y1 = r.y0 + h * fill;
                else
                    fr.y0 = r.y1 - h * fill;
                break;
            // The box stays whole; the angle limits are set on the quad further down. A full
            // circle needs none and is drawn as a plain image.
            case Image::FillMethod::Radial360:
                radial = fill < 1.0f;
                break;
        }
    }
    Clip box = Intersect(clip, {Px(fr.x0), Px(fr.y0), Px(fr.x1), Px(fr.y1)});
    box = Intersect(box, {0, 0, width_, height_});
    if (box.empty()) return;
    // Counts images that survive clipping, and texts in DrawText; labels, focus frame and toast
    // are not included.
    ++drawn_;
    // Without a picture the quad stays a plain rectangle in the image's colour.
    const SpriteCache::Picture* pic = sprites_.Find(image.sprite.name);
    QuadBatch::Quad q{};
    q.x0 = static_cast<float>(box.x0), q.y0 = static_cast<float>(box.y0);
    q.x1 = static_cast<float>(box.x1), q.y1 = static_cast<float>(box.y1);
    q.clip[0] = q.x0, q.clip[1] = q.y0, q.clip[2] = q.x1, q.clip[3] = q.y1;
    q.color = c;
    if (pic) {
        q.mode = QuadBatch::Mode::Picture;
        q.texture = gpu_.Get(pic, pic->pixels.data(), pic->width, pic->height, GpuTextures::Kind::Sprite);
        // The picture spans the whole rect; a fill shows part of it.
        const float w = std::max(1.0f, r.x1 - r.x0), h = std::max(1.0f, r.y1 - r.y0);
        // Measured against the unclipped rect, so cutting hides part of the picture rather than
        // squeezing it: a rect from 100 to 300 cut at 150 on the left starts at u = 0.25. The
        // minimum of 1 above prevents division by zero.
        q.u0 = (q.x0 - r.x0) / w, q.u1 = (q.x1 - r.x0) / w;
        q.v0 = (q.y0 - r.y0) / h, q.v1 = (q.y1 - r.y0) / h;
    }
    if (radial) {
        // The angle from the origin direction, turning clockwise or not, must be within the fill.
        static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left (y up)
        // The centre comes from the full rect, so a scroll view cutting the image does not move
        // the pivot.
        q.radial[0] = (r.x0 + r.x1) * 0.5f;
        q.radial[1] = (r.y0 + r.y1) * 0.5f;
        q.radial[2] = kStart[Mathf::Clamp(image.fillOrigin, 0, 3)];
        q.radial[3] = fill * 360.0f;
        q.clockwise = image.fillClockwise;
    }
    batch_.Add(q);
}

// A text's box grown by `scale` about its alignment point (a left-aligned label keeps its left
// edge, a centred one its centre), then moved back inside the screen's width where it left it.
UiRenderer::PixelRect UiRenderer::Grown(const PixelRect& r, float scale, TextAnchor alignment, float screenWidth) {
    int col = static_cast<int>(alignment) % 3, line = static_cast<int>(alignment) / 3;
    auto grow = [scale](float a, float b, int side, float& outA, float& outB) {
        // A span of 100 to 200 at scale 1.5 has 50 extra: it becomes 100 to 250, 75 to 225 or 50
        // to 200 for side 0, 1 or 2.
        float extra = (b - a) * (scale - 1.0f);
        outA = side == 0 ? a : side == 1 ? a - extra * 0.5f : a - extra;
        outB = outA + (b - a) * scale;
    };
    PixelRect g = r;
    grow(r.x0, r.x1, col, g.x0, g.x1);
    grow(r.y0, r.y1, line, g.y0, g.y1);
    // On a screen 1280 wide, a box from 1200 to 1350 shifts by -70. Height is not corrected.
    float shift = g.x0 < 0 ? -g.x0 : g.x1 > screenWidth ? screenWidth - g.x1 : 0.0f;
    if (g.x1 - g.x0 <= screenWidth)
        g.x0 += shift, g.x1 += shift;
    else
        g.x0 = 0, g.x1 = screenWidth;  // wider than the screen: as wide as the screen
    return g;
}

void UiRenderer::DrawText(const Text& t, const PixelRect& r, float pixelsPerUnit, Clip clip) {
    const float alpha = Mathf::Clamp01(t.DrawAlpha());
    if (alpha <= 0.5f / 255.0f || t.text.empty()) return;
    int size = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * pixelsPerUnit));
    if (size < 1) return;
    int col = static_cast<int>(t.alignment) % 3, line = static_cast<int>(t.alignment) / 3;
    auto align = col == 0 ? TextCache::Align::Left : col == 1 ? TextCache::Align::Center : TextCache::Align::Right;
    // A shrinking text is requested with wrap width 0, so the mask's width can be compared with
    // the box below.
    int wrap = t.shrinkToFit ? 0 : std::max(0, Px(r.x1 - r.x0));
    const TextCache::Mask* m = text_.Get(t.text, size, t.bold, wrap, align);
    if (m && t.shrinkToFit) {
        // Half a letter of room at each end, so the line stays clear of its bar's edges.
        float room = r.x1 - r.x0 - static_cast<float>(size);
        int least = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.minFontSize) * pixelsPerUnit)));
        if (room > 0 && static_cast<float>(m->width) > room && size > least) {
            // Scales by the ratio of room to width: size 40 in a box of 240 leaves 200, and a mask
            // 400 wide brings it to 20. Letter widths don't scale exactly, so the loop then steps
            // down one size at a time. At the least size the text may still be too wide.
            size = std::max(least, static_cast<int>(static_cast<float>(size) * room / static_cast<float>(m->width)));
            m = text_.Get(t.text, size, t.bold, 0, align);
            while (m && static_cast<float>(m->width) > room && size > least)
                m = text_.Get(t.text, --size, t.bold, 0, align);
        }
    }
    if (!m) return;
    ++drawn_;
    float w = static_cast<float>(m->width), h = static_cast<float>(m->height);
    // A mask larger than its box runs over the edges away from its alignment; the clip passed in
    // does the cutting, not the box.
    float left = col == 0 ? r.x0 : col == 1 ? (r.x0 + r.x1 - w) * 0.5f : r.x1 - w;
    float top = line == 0 ? r.y0 : line == 1 ? (r.y0 + r.y1 - h) * 0.5f : r.y1 - h;
    if (t.outlineWidth > 0 && t.outlineColor.a > 0) {
        // The rim: the letters' own mask in the rim's colour, shifted around them (one ring, and a
        // second halfway in once the rim is wide enough for gaps between the copies to show).
        const float rim = std::clamp(t.outlineWidth * pixelsPerUnit, 1.0f, 12.0f);
        const Color c{t.outlineColor.r, t.outlineColor.g, t.outlineColor.b, t.outlineColor.a * alpha};
        for (float radius : {rim, rim * 0.5f}) {
            // A rim of 4 draws rings at 4 and 2; a rim of 2 draws one.
            if (radius < rim && rim < 3.0f) break;
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * Mathf::PI * 0.25f;
                BlitMask(*m, Px(left + std::cos(a) * radius), Px(top + std::sin(a) * radius), c, clip);
            }
        }
    }
    // Drawn after the rim so the letters cover its inner part.
    BlitMask(*m, Px(left), Px(top), {t.color.r, t.color.g, t.color.b, alpha}, clip);
}

// Draws an object before its children, so children appear on top. An inactive object hides its
// whole subtree. Clip and text scale are passed by value, so changes made here reach descendants
// but not siblings.
void UiRenderer::Walk(Transform* t, const Canvas& canvas, Clip clip, float textScale) {
    GameObject* go = t->gameObject;
    if (!go->activeSelf() || go->isDestroying()) return;
    if (auto* ts = go->GetComponent<TextScale>(); ts && ts->enabled() && ts->scale > 0) textScale *= ts->scale;
    auto* rt = go->GetComponent<RectTransform>();
    if (rt) {
        PixelRect r = ToPixels(rt->CanvasRect(), canvas, height_);
        Color tint = Color::white();
        auto* sel = go->GetComponent<Selectable>();
        if (sel && sel->enabled()) tint = sel->tint();
        // A kit button held by its key shows pressed, as under the pointer.
        if (auto* kit = go->GetComponent<VehicleUIButton>(); kit && kit->pressing && sel && sel->IsInteractable())
            tint = sel->pressedColor;
        // Takes precedence over the object's own tint. The entry exists once the slider has been
        // visited this frame, so the handle must come after it in the walk, as a child does.
        if (auto it = handleTints_.find(go->id().index); it != handleTints_.end()) tint = it->second;
        if (auto* slider = dynamic_cast<Slider*>(sel); slider && slider->enabled())
            if (RectTransform* handle = slider->handleRect.get()) handleTints_[handle->gameObject->id().index] = tint;
        // Under a text scale an object with a text grows whole (a hint's strip with its words),
        // kept on the screen.
        const Text* label = textScale != 1.0f ? go->GetComponent<Text>() : nullptr;
        if (label) r = Grown(r, textScale, label->alignment, static_cast<float>(width_));
        for (const auto& comp : go->components()) {
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(comp.get())) {
                // A slider tints its handle, not its background.
                DrawImage(*img, r, dynamic_cast<Slider*>(sel) ? Color::white() : tint, clip);
            } else if (auto* txt = dynamic_cast<Text*>(comp.get())) {
                // The absolute value keeps the font size positive under a mirrored scale. The text
                // scale is applied here as well as to the box, so letters and box grow together.
                float ppu = canvas.scaleFactor() * std::fabs(rt->CanvasScale().y) * (label ? textScale : 1.0f);
                DrawText(*txt, r, ppu, clip);
            }
        }
        // Narrowed after the object's own components are drawn, so its background keeps the outer
        // clip and the children get the view.
        if (auto* scroll = go->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
            PixelRect v = ToPixels(scroll->ViewRect(), canvas, height_);
            clip = Intersect(clip, {Px(v.x0), Px(v.y0), Px(v.x1), Px(v.y1)});
        }
    }
    if (clip.empty()) return;
    for (Transform* child : t->children()) Walk(child, canvas, clip, textScale);
}

void UiRenderer::DrawToast() {
    if (!Toast::visible() || Toast::text().empty()) return;
    // Sizes are given for a screen 720 high: at 1080 the text is 39 pixels and the gap below the
    // strip 105.
    float s = static_cast<float>(height_) / 720.0f;
    int size = std::max(8, static_cast<int>(26.0f * s));
    int maxWidth = static_cast<int>(static_cast<float>(width_) * 0.8f);
    const TextCache::Mask* m = text_.Get(Toast::text(), size, false, maxWidth, TextCache::Align::Center);
    int pad = static_cast<int>(16.0f * s);
    // If no mask comes back, the strip is still drawn, one font size high plus padding.
    int w = (m ? m->width : 0) + pad * 2, h = (m ? m->height : size) + pad;
    int x = (width_ - w) / 2, y = height_ - h - static_cast<int>(70.0f * s);
    // Fades out over its last quarter second.
    float fade = Mathf::Clamp01(Toast::remaining() / 0.25f);
    const Clip all{0, 0, width_, height_};
    FillRect(x, y, x + w, y + h, {32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 0.85f * fade}, all);
    if (m) BlitMask(*m, x + pad, y + pad / 2, {1, 1, 1, fade}, all);
}

void UiRenderer::Render(int width, int height, const std::vector<SceneRenderer::Label>& labels) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    drawn_ = 0;
    // Tints are gathered anew each frame, so a handle never keeps a colour from an earlier one.
    handleTints_.clear();
    batch_.Begin(width_, height_);
    DrawLabels(labels);
    Clip all{0, 0, width_, height_};
    for (Canvas* canvas : Canvas::RootCanvases()) Walk(canvas->transform, *canvas, all, 1.0f);
    DrawFocus();
    DrawToast();
    batch_.End();
}

void UiRenderer::DrawFocus() {
    Selectable* s = UINavigation::selected();
    auto* rt = s ? s->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    // Reached with null when nothing is selected, or when the selection has no rect or canvas; no
    // frame is drawn then.
    if (!canvas) return;
    const PixelRect r = ToPixels(rt->CanvasRect(), *canvas, height_);
    // A bright frame just outside the control, thick enough to see on any colour.
    const int w = std::max(3, static_cast<int>(4.0f * canvas->scaleFactor()));
    const int x0 = Px(r.x0) - w, y0 = Px(r.y0) - w, x1 = Px(r.x1) + w, y1 = Px(r.y1) + w;
    const Color color{1.0f, 0.85f, 0.1f, 1.0f};
    const Clip all{0, 0, width_, height_};
    // Four strips form the frame; they overlap at the corners, which doesn't show because the
    // colour is opaque. They are clipped to the screen, not to a scroll view around the control.
    FillRect(x0, y0, x1, y0 + w, color, all);
    FillRect(x0, y1 - w, x1, y1, color, all);
    FillRect(x0, y0, x0 + w, y1, color, all);
    FillRect(x1 - w, y0, x1, y1, color, all);
}

void UiRenderer::DrawLabels(const std::vector<SceneRenderer::Label>& labels) {
    for (const auto& l : labels) {
        // Letters are capped at 300 pixels however near the board is, and boards whose letters
        // would be under 6 are skipped.
        int size = std::min(static_cast<int>(l.height), 300);
        if (size < 6) continue;
        const TextCache::Mask* m = text_.Get(l.text, size, true, 0, TextCache::Align::Center);
        if (!m) continue;
        // Wider than its face (a long word, a board seen from the side): a smaller size that fits.
        float room = l.width * 0.92f;
        if (room > 0 && static_cast<float>(m->width) > room) {
            // A face 100 wide leaves 92, so a mask 184 wide at size 40 is fetched again at size
            // 20.
            size = static_cast<int>(static_cast<float>(size) * room / static_cast<float>(m->width));
            if (size < 6) continue;
            m = text_.Get(l.text, size, true, 0, TextCache::Align::Center);
            if (!m) continue;
        }
        // The label's position is its centre, hence half the mask's size is taken off.
        BlitMask(*m, Px(l.x - static_cast<float>(m->width) * 0.5f), Px(l.y - static_cast<float>(m->height) * 0.5f),
                 {l.color.r, l.color.g, l.color.b, 1.0f}, {0, 0, width_, height_}, l.clipDepth);
    }
}
