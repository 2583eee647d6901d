#include "app/desktop/GpuTextures.h"

#include "app/desktop/FrameTarget.h"
#include "app/desktop/Gl.h"

namespace {
constexpr int kKeepFrames = 240;
}

GpuTextures::~GpuTextures() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
}

unsigned GpuTextures::Get(const void* owner, const void* pixels, int width, int height, Kind kind) {
    if (!pixels || width <= 0 || height <= 0) return 0;
    Key key{owner, pixels, width, height};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.id;
    }
    // The same owner with other pixels: the old picture's texture goes.
    for (auto old = entries_.begin(); old != entries_.end();)
        if (std::get<0>(old->first) == owner) {
            glDeleteTextures(1, &old->second.id);
            old = entries_.erase(old);
        } else {
            ++old;
        }
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows from the top go in as they are: the shaders' coordinates count v downwards for pictures.
    switch (kind) {
        case Kind::Scenery:
        case Kind::Model:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, kind == Kind::Model ? GL_RGBA : GL_BGRA,
                         GL_UNSIGNED_BYTE, pixels);
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            // Ground and walls are mostly seen at a slant: sharper there, where the driver can
            // and it is cheap. Drawn on the CPU, the extra taps made a frame half as fast again.
            if (!FrameTarget::SoftwareRenderer() && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                                                     epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")))
                glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f);
            break;
        case Kind::Sprite:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            break;
        case Kind::Mask:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
            // Texts are drawn at their own size: nearest keeps each glyph pixel as SDL_ttf made it.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            break;
    }
    entries_[key] = {id, frame_};
    return id;
}

void GpuTextures::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();)
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
}
