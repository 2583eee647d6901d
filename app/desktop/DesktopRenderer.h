#pragma once
// One frame of the desktop picture on the GPU: the 3D view from the active camera (shapes, tracks,
// terrain), the boards' labels, then the UI canvases and the toast, into an off-screen target
// that goes to the window (Present) or to a PNG (Read). Needs a current GL context.
#include "app/desktop/FrameTarget.h"
#include "app/desktop/GpuTextures.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SplineTrackMeshes.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiRenderer.h"

class Snapshot;

class DesktopRenderer {
public:
    DesktopRenderer();
    // Screen::width and height should match: the canvases lay out for them.
    void Render(int width, int height);
    void Present(unsigned windowFramebuffer = 0) { target_.Present(windowFramebuffer); }
    void Read(Snapshot& out) { target_.Read(out); }

    SceneRenderer& scene() { return scene_; }
    UiRenderer& ui() { return ui_; }
    SplineTrackMeshes& tracks() { return tracks_; }
    TextCache& text() { return text_; }
    TextureCache& textures() { return textures_; }
    int samples() const { return target_.samples(); }
    bool smoothingPass() const { return target_.smoothingPass(); }
    // Samples or the pass in their place (Auto: the pass where samples are missing or drawn on the CPU).
    void SetSmoothing(FrameTarget::Smoothing how) { smoothing_ = how; }
    int drawCalls() const { return scene_.stats().drawCalls + ui_.drawCalls(); }
    double lastMilliseconds() const { return ms_; }

private:
    GpuTextures gpu_;
    TextCache text_;
    TextureCache textures_;
    FrameTarget target_;
    SceneRenderer scene_;
    SplineTrackMeshes tracks_;
    UiRenderer ui_;
    double ms_ = 0;
    FrameTarget::Smoothing smoothing_ = FrameTarget::Smoothing::Auto;
};
