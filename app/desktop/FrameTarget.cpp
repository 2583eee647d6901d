#include "app/desktop/FrameTarget.h"

#include <algorithm>

#include "app/desktop/Gl.h"
#include "app/desktop/Snapshot.h"

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    unsigned rbs[3] = {color_, depth_, resolveColor_};
    glDeleteRenderbuffers(3, rbs);
    fbo_ = color_ = depth_ = resolveFbo_ = resolveColor_ = 0;
}

void FrameTarget::Begin(int width, int height, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != width_ || height != height_ || samples != asked_ || !fbo_) {
        Release();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples_ = std::clamp(samples, 0, static_cast<int>(most));
        asked_ = samples;
        width_ = width;
        height_ = height;
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void FrameTarget::Present(unsigned windowFramebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
}

void FrameTarget::Read(Snapshot& out) {
    unsigned source = fbo_;
    if (samples_ > 0) {
        // Samples cannot be read directly: resolved into a plain buffer first.
        if (!resolveFbo_) {
            glGenFramebuffers(1, &resolveFbo_);
            glGenRenderbuffers(1, &resolveColor_);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        }
        Present(resolveFbo_);
        source = resolveFbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    out.width = width_;
    out.height = height_;
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    out.pixels.resize(static_cast<size_t>(width_) * height_);
    // GL's rows run bottom to top.
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = rgba.data() + static_cast<size_t>(height_ - 1 - y) * width_ * 4;
        uint32_t* dst = out.pixels.data() + static_cast<size_t>(y) * width_;
        for (int x = 0; x < width_; ++x, row += 4)
            dst[x] = 0xFF000000u | (uint32_t{row[0]} << 16) | (uint32_t{row[1]} << 8) | row[2];
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}
