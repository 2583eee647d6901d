#pragma once
// Where a frame is drawn: an off-screen framebuffer of the frame's size with depth and, where the
// quality asks for smoothing, several samples per pixel, or a smoothing pass over the finished 3D
// view (FXAA) where samples are not to be had or cost too much (a renderer drawing on the CPU
// shades every sample). The finished frame goes to the window's own framebuffer (Present) or is
// read back (Read) for a PNG; resolving the samples happens on the way.
#include <memory>

class ShaderProgram;
class Snapshot;

class FrameTarget {
public:
    FrameTarget();
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    enum class Smoothing { Auto, Samples, Pass };
    // Makes the target this size, smoothed with up to `samples` samples (0: not smoothed) or, by
    // `how`, the pass in their place, and binds it for drawing.
    void Begin(int width, int height, int samples, Smoothing how = Smoothing::Auto);
    // After the 3D view, before the UI: runs the smoothing pass where it is on (the UI's letters
    // stay sharp) and binds the buffer the rest of the frame goes to. Shares the view's depth.
    void EndScene();
    void Present(unsigned windowFramebuffer = 0) const;
    void Read(Snapshot& out);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    bool smoothingPass() const { return pass_; }
    // True on renderers that draw on the CPU (Mesa's llvmpipe, softpipe): Auto picks the pass there,
    // and textures go without anisotropic filtering.
    static bool SoftwareRenderer();

private:
    void Release();
    unsigned finalFbo() const { return pass_ ? postFbo_ : fbo_; }
    unsigned fbo_ = 0, color_ = 0, depth_ = 0, sceneTexture_ = 0;
    unsigned postFbo_ = 0, postColor_ = 0, vao_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1, asked_ = -1;
    Smoothing how_ = Smoothing::Auto;
    bool pass_ = false;
    std::unique_ptr<ShaderProgram> fxaa_;
};
