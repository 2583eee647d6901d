/*
 * Owns the off-screen buffers of a frame and moves the finished picture out of them. A frame runs
 * Begin, the 3D view, EndScene, the rest of the drawing, then Present or Read. Without the
 * smoothing pass everything lands in fbo_, with or without samples; with it the view goes to a
 * texture behind fbo_ and EndScene filters that into postFbo_. finalFbo() picks between the two,
 * so Present and Read need not know which way was taken. Buffers are kept from frame to frame and
 * rebuilt when the size or the smoothing asked for changes.
 */
#include "app/desktop/FrameTarget.h"

#include <algorithm>
#include <cstring>

#include "app/desktop/Gl.h"
#include "app/desktop/ShaderProgram.h"
#include "app/desktop/Snapshot.h"

namespace {
// One triangle larger than the view, made from gl_VertexID alone, so no vertex buffer is needed.
// Vertices 0, 1 and 2 give p = (0,0), (2,0), (0,2), that is clip positions (-1,-1), (3,-1),
// (-1,3); the part inside the view has vUv from 0 to 1.
constexpr const char* kPassVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Edges found by the brightness of the four diagonal neighbours; along an edge the picture is
// averaged over a short stretch in its direction, kept only where the average stays within the
// neighbourhood's range (else the shorter stretch).
constexpr const char* kPassFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uScene, vUv).rgb;
    float lm = luma(m);
    float nw = luma(texture(uScene, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float ne = luma(texture(uScene, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float sw = luma(texture(uScene, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float se = luma(texture(uScene, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
    float lb = luma(b);
    fragColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";
}  // namespace

// Defined here because the unique_ptr member needs ShaderProgram complete, and the header only
// declares it.
FrameTarget::FrameTarget() = default;

// Deletes GL names, so the context they were made in must still be current.
FrameTarget::~FrameTarget() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Looks for a known CPU renderer's name inside the GL_RENDERER string. Without a string, as with
// no current context, the answer is false.
bool FrameTarget::SoftwareRenderer() {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!r) return false;
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (std::strstr(r, name)) return true;
    return false;
}

// Drops what depends on size or smoothing. The shader and vao_ depend on neither and stay for the
// next rebuild. GL skips zero names, so a half-used set can be deleted whole; zeroing them
// afterwards is what makes Begin and Read create new ones.
void FrameTarget::Release() {
    unsigned fbos[3] = {fbo_, postFbo_, resolveFbo_};
    glDeleteFramebuffers(3, fbos);
    unsigned rbs[4] = {color_, depth_, postColor_, resolveColor_};
    glDeleteRenderbuffers(4, rbs);
    if (sceneTexture_) glDeleteTextures(1, &sceneTexture_);
    fbo_ = color_ = depth_ = sceneTexture_ = postFbo_ = postColor_ = resolveFbo_ = resolveColor_ = 0;
}

void FrameTarget::Begin(int width, int height, int samples, Smoothing how) {
    // A zero-sized attachment would leave the framebuffer incomplete, so each side is at least one
    // pixel.
    width = std::max(1, width);
    height = std::max(1, height);
    // Compares with the samples asked for, not those obtained: asking 8 where the driver allows 4
    // stores samples_ = 4, and comparing with that would rebuild the buffers on every frame.
    if (width != width_ || height != height_ || samples != asked_ || how != how_ || !fbo_) {
        Release();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        asked_ = samples;
        how_ = how;
        // Asking 4 samples under Auto gives 4 on a GPU that has them, but the pass and samples_ =
        // 0 on llvmpipe. Smoothing::Samples with a limit of 2 gives 2. Asking 0 turns both off,
        // even for Smoothing::Pass.
        pass_ = samples > 0 &&
                (how == Smoothing::Pass || (how == Smoothing::Auto && (most < samples || SoftwareRenderer())));
        samples_ = pass_ ? 0 : std::clamp(samples, 0, static_cast<int>(most));
        width_ = width;
        height_ = height;
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Depth and colour must have the same sample count or the framebuffer is incomplete. With
        // samples_ = 0 this is plain storage, which also matches the pass's texture.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (pass_) {
            // The view into a texture the pass reads; the pass writes the frame's own colour, over
            // the same depth (the boards' numbers are hidden by what is nearer).
            glGenTextures(1, &sceneTexture_);
            glBindTexture(GL_TEXTURE_2D, sceneTexture_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            // The pass reads between texels, so it relies on linear filtering. The default
            // minifying filter would want mipmaps, which this texture lacks. Clamping keeps reads
            // past the border from wrapping to the opposite side.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture_, 0);
            glGenFramebuffers(1, &postFbo_);
            glGenRenderbuffers(1, &postColor_);
            glBindRenderbuffer(GL_RENDERBUFFER, postColor_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, postFbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, postColor_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
            // Built once, on the first frame that uses the pass. vao_ stays empty, but a core
            // profile draws nothing without a vertex array bound.
            if (!fxaa_) {
                fxaa_ = std::make_unique<ShaderProgram>();
                fxaa_->Build("smoothing", kPassVertex, kPassFragment, "#ifdef GL_ES\nprecision highp float;\n#endif\n");
                glGenVertexArrays(1, &vao_);
            }
        } else {
            glGenRenderbuffers(1, &color_);
            glBindRenderbuffer(GL_RENDERBUFFER, color_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        }
    }
    // Done on every call, rebuilt or not, because Present leaves the window's framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

// Without the pass there is nothing to do: fbo_ stays bound and the rest of the frame is drawn
// over the view.
void FrameTarget::EndScene() {
    if (!pass_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, postFbo_);
    glViewport(0, 0, width_, height_);
    if (fxaa_->standIn()) {
        // No pass: the view as it was drawn.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The copy needed fbo_ as the read side only; this points both sides at postFbo_ again.
        glBindFramebuffer(GL_FRAMEBUFFER, postFbo_);
        return;
    }
    // The triangle must cover every pixel whatever the view's depth says, and must leave that
    // depth unchanged, since postFbo_ shares it with what is drawn next.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    fxaa_->Use();
    glUniform1i(fxaa_->Uniform("uScene"), 0);
    glUniform2f(fxaa_->Uniform("uTexel"), 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writes and testing come back on for the rest of the frame; blending and culling stay
    // off until someone sets them.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Blitting from a multisampled buffer resolves it, which GL allows only between rectangles of
// equal size, so the picture is never scaled here. The destination is left bound for both reading
// and drawing.
void FrameTarget::Present(unsigned windowFramebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
}

// Fills out with 0xAARRGGBB pixels, top row first. It waits for the GPU to finish the frame, since
// glReadPixels copies into ordinary memory.
void FrameTarget::Read(Snapshot& out) {
    unsigned source = finalFbo();
    if (samples_ > 0) {
        // Samples cannot be read directly: resolved into a plain buffer first.
        if (!resolveFbo_) {
            // Made on the first read and kept. Release drops it with the other buffers, so its
            // size always equals the frame's.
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
    // Rows come without padding, as the row arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    out.pixels.resize(static_cast<size_t>(width_) * height_);
    // GL's rows run bottom to top.
    for (int y = 0; y < height_; ++y) {
        // With a height of 3, picture row 0 is taken from GL row 2, row 1 from 1 and row 2 from 0.
        const uint8_t* row = rgba.data() + static_cast<size_t>(height_ - 1 - y) * width_ * 4;
        uint32_t* dst = out.pixels.data() + static_cast<size_t>(y) * width_;
        // Bytes 0x10, 0x20, 0x30 become 0xFF102030; the alpha read back is dropped and every pixel
        // is opaque.
        for (int x = 0; x < width_; ++x, row += 4)
            dst[x] = 0xFF000000u | (uint32_t{row[0]} << 16) | (uint32_t{row[1]} << 8) | row[2];
    }
    // Puts the frame's own buffer back, so drawing can go on after a read.
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo());
}
