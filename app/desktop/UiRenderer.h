#pragma once
// Draws the UI canvases over the 3D view: images (plain, sprite, filled horizontally, vertically
// or radially), texts, the tints of buttons and sliders in their states, scroll views clipped to
// their view, the toast on top, and the labels of boards in the 3D view. Only active objects are
// drawn, in hierarchy order, canvases by their sorting order; the keyboard focus gets a frame.
#include <map>
#include <string>
#include <vector>

#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SpriteCache.h"
#include "app/desktop/TextCache.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class PixelBuffer;
class Transform;
class Canvas;
class Image;
struct Rect;

class UiRenderer {
public:
    explicit UiRenderer(TextCache& text) : text_(text) {}

    void Render(PixelBuffer& buf);
    void DrawLabels(PixelBuffer& buf, const std::vector<SceneRenderer::Label>& labels);
    SpriteCache& sprites() { return sprites_; }
    int drawnElements() const { return drawn_; }

    struct Clip {
        int x0, y0, x1, y1;  // pixels, top-left origin, exclusive max
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

private:
    struct PixelRect {
        float x0, y0, x1, y1;  // top-left origin
    };
    PixelRect ToPixels(const Rect& canvasRect, const Canvas& canvas, int height) const;
    // `textScale`: the product of the TextScale components above.
    void Walk(PixelBuffer& buf, Transform* t, const Canvas& canvas, Clip clip, float textScale);
    void DrawImage(PixelBuffer& buf, const Image& image, const PixelRect& r, Color tint, Clip clip);
    void DrawText(PixelBuffer& buf, const Text& text, const PixelRect& r, float pixelsPerUnit, Clip clip);
    static PixelRect Grown(const PixelRect& r, float scale, TextAnchor alignment, float screenWidth);
    void DrawToast(PixelBuffer& buf);
    void DrawFocus(PixelBuffer& buf);

    TextCache& text_;
    SpriteCache sprites_;
    std::map<uint32_t, Color> handleTints_;  // slider handle objects -> their slider's tint
    int drawn_ = 0;
};
