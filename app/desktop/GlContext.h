#pragma once
// An OpenGL 3.3 core context: on a window (through SDL), or without any display through EGL's
// surfaceless platform (Mesa draws it on the CPU where there is no GPU). Pictures are drawn into
// framebuffers of our own, so the headless context needs no surface at all.
#include <string>

typedef struct SDL_Window SDL_Window;

class GlContext {
public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // False with `error()` naming what was missing (no EGL, no surfaceless platform, no 3.3 core).
    bool OpenHeadless();
    // Call SetWindowAttributes before the window is created, OpenWindow after.
    static void SetWindowAttributes();
    bool OpenWindow(SDL_Window* window);
    void MakeCurrent();
    // Before the window goes (SDL's context dies with SDL).
    void Close();

    const std::string& error() const { return error_; }
    // "OpenGL 3.3 (Core Profile) Mesa ..., llvmpipe ..." for the log.
    std::string Describe() const;

    // One headless context for the whole process, made current; null (error in `why`) without.
    static GlContext* Shared(std::string* why = nullptr);

private:
    bool CheckVersion();

    SDL_Window* window_ = nullptr;
    void* sdlContext_ = nullptr;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    std::string error_;
};
