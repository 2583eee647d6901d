#pragma once
// Draws the UI canvases over the 3D view: images (plain, sprite, filled horizontally, vertically
// or radially), texts, the tints of buttons and sliders in their states, scroll views clipped to
// their view, the toast on top, and the labels of boards in the 3D view. Only active objects are
// drawn, in hierarchy order, canvases by their sorting order; the keyboard focus gets a frame.
// Everything is a textured quad of one QuadBatch, drawn over the 3D view in the same frame.
#include <map>
#include <string>
#include <vector>

#include "app/desktop/QuadBatch.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SpriteCache.h"
#include "app/desktop/TextCache.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class GpuTextures;
class Transform;
class Canvas;
class Image;
struct Rect;

class UiRenderer {
public:
    UiRenderer(TextCache& text, GpuTextures& gpu) : text_(text), gpu_(gpu) {}

    // Draws into the bound framebuffer, `width` x `height` pixels; labels first (behind the UI,
    // hidden by what is nearer in the 3D view), then the canvases, the focus frame and the toast.
    void Render(int width, int height, const std::vector<SceneRenderer::Label>& labels);
    SpriteCache& sprites() { return sprites_; }
    int drawnElements() const { return drawn_; }
    int drawCalls() const { return batch_.drawCalls(); }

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
    void Walk(Transform* t, const Canvas& canvas, Clip clip, float textScale);
    void DrawImage(const Image& image, const PixelRect& r, Color tint, Clip clip);
    void DrawText(const Text& text, const PixelRect& r, float pixelsPerUnit, Clip clip);
    static PixelRect Grown(const PixelRect& r, float scale, TextAnchor alignment, float screenWidth);
    void DrawLabels(const std::vector<SceneRenderer::Label>& labels);
    void DrawToast();
    void DrawFocus();
    void FillRect(int x0, int y0, int x1, int y1, Color color, Clip clip);
    // A text mask at its own size, its top-left corner at a pixel.
    void BlitMask(const TextCache::Mask& m, int left, int top, Color color, Clip clip, float depth = 2.0f);

    TextCache& text_;
    GpuTextures& gpu_;
    QuadBatch batch_;
    int width_ = 1, height_ = 1;
    SpriteCache sprites_;
    std::map<uint32_t, Color> handleTints_;  // slider handle objects -> their slider's tint
    int drawn_ = 0;
};
