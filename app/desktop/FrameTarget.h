#pragma once
// Where a frame is drawn: an off-screen framebuffer of the frame's size with depth and, where the
// quality asks for it, several samples per pixel. The finished frame goes to the window's own
// framebuffer (Present) or is read back (Read) for a PNG; resolving the samples happens on the way.
class Snapshot;

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes the target this size with up to `samples` samples (fewer where the driver has fewer)
    // and binds it for drawing.
    void Begin(int width, int height, int samples);
    void Present(unsigned windowFramebuffer = 0) const;
    void Read(Snapshot& out);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void Release();
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1, asked_ = -1;
};
