#pragma once
// One frame of the desktop picture: the 3D view from the active camera (shapes and tracks), the
// boards' labels, then the UI canvases and the toast, all into a PixelBuffer.
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SplineTrackMeshes.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiRenderer.h"

class PixelBuffer;

class DesktopRenderer {
public:
    DesktopRenderer();
    // Screen::width and height should match the buffer: the canvases lay out for them.
    void Render(PixelBuffer& buf);

    SceneRenderer& scene() { return scene_; }
    UiRenderer& ui() { return ui_; }
    SplineTrackMeshes& tracks() { return tracks_; }
    TextCache& text() { return text_; }
    TextureCache& textures() { return textures_; }
    double lastMilliseconds() const { return ms_; }

private:
    TextCache text_;
    TextureCache textures_;
    SceneRenderer scene_;
    SplineTrackMeshes tracks_;
    UiRenderer ui_;
    double ms_ = 0;
};
