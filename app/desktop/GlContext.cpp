/*
 * Creates, checks and tears down one OpenGL context, either for an SDL window or through EGL with
 * no surface at all. Both ways of opening first close what was open, store their handles as they
 * get them and end in CheckVersion, which needs the new context current. A failure leaves its
 * reason in error_. Shared keeps a single headless context for the process and makes it current
 * for each caller.
 */
#include "app/desktop/GlContext.h"

#include <SDL.h>
#include <epoxy/egl.h>

#include <cstring>
#include <memory>

#include "app/desktop/Gl.h"

namespace {
// Matches whole words in a space-separated list. A bare strstr would also find a name that is only
// the start or the tail of a longer one, so both ends are checked and the search goes on after a
// false hit. A null list, which EGL returns on failure, has no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// Call it straight after the EGL call that failed: eglGetError reports the latest call and resets
// the code.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}
}  // namespace

GlContext::~GlContext() { Close(); }

// The context is released from the thread before it is destroyed, and the display is terminated
// last because the context belongs to it. The handles end up null, so a repeated call does
// nothing. error_ is left alone, which CheckVersion relies on.
void GlContext::Close() {
    if (sdlContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    sdlContext_ = nullptr;
    if (eglDisplay_) {
        auto dpy = static_cast<EGLDisplay>(eglDisplay_);
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglContext_) eglDestroyContext(dpy, static_cast<EGLContext>(eglContext_));
        eglTerminate(dpy);
    }
    eglDisplay_ = eglContext_ = nullptr;
}

bool GlContext::OpenHeadless() {
    Close();
    // Asking for the extension list without a display needs EGL 1.5 or EGL_EXT_client_extensions;
    // no EGL library at all shows up as epoxy finding nothing to call.
    if (!epoxy_has_egl()) {
        error_ = "no EGL library (libEGL with Mesa's libegl-mesa0)";
        return false;
    }
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        error_ = "no EGL surfaceless platform (EGL_MESA_platform_surfaceless: Mesa's libegl-mesa0)";
        return false;
    }
    EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        error_ = EglError("the EGL surfaceless display did not initialise");
        return false;
    }
    // Stored as soon as the display is initialised, so that after any failure below the next Close
    // still terminates it.
    eglDisplay_ = dpy;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error_ = EglError("EGL offers no desktop OpenGL");
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // No match is not yet an error: a null config is accepted if the display can create contexts
    // without one.
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) config = nullptr;
    if (!config && !HasExtension(eglQueryString(dpy, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
        error_ = "no EGL configuration for desktop OpenGL";
        return false;
    }
    const EGLint contextAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        error_ = EglError("no OpenGL 3.3 core context through EGL");
        return false;
    }
    eglContext_ = ctx;
    // With no surface there is no default framebuffer to draw to, so drawing needs a framebuffer
    // object such as FrameTarget's.
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        error_ = EglError("the EGL context could not be made current without a surface");
        return false;
    }
    return CheckVersion();
}

void GlContext::SetWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window only receives the finished picture: no depth or samples of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// The window stays the caller's; only the context is owned here. SDL makes the new context
// current, which the swap interval and the version check depend on.
bool GlContext::OpenWindow(SDL_Window* window) {
    Close();
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    if (!ctx) {
        error_ = std::string("no OpenGL 3.3 core context for the window (") + SDL_GetError() + ")";
        return false;
    }
    window_ = window;
    sdlContext_ = ctx;
    // Vsync; an adaptive swap where the driver has it, plain where not, none where neither works.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    return CheckVersion();
}

// At most one of the two contexts is set, since each way of opening starts with Close. With
// neither, nothing happens.
void GlContext::MakeCurrent() {
    if (sdlContext_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(sdlContext_));
    if (eglContext_)
        eglMakeCurrent(static_cast<EGLDisplay>(eglDisplay_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                       static_cast<EGLContext>(eglContext_));
}

// epoxy gives the version as major times ten plus minor, so 3.3 is 33 and 3.2, as 32, is refused.
// A GLES context is refused whatever its number.
bool GlContext::CheckVersion() {
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // The message is put together before Close, while the driver's version string still
        // exists.
        error_ = std::string("OpenGL 3.3 core is needed, the driver gives ") + (v ? v : "no version");
        Close();
        return false;
    }
    error_.clear();
    return true;
}

// Asks the current context, so this one must be current; a missing string shows as a question
// mark.
std::string GlContext::Describe() const {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (v ? v : "?") + ", " + (r ? r : "?");
}

// Tries once per process. A failure is remembered too, and later calls return null with the same
// reason instead of opening again. The static keeps ownership, so callers must not delete the
// result.
GlContext* GlContext::Shared(std::string* why) {
    static std::unique_ptr<GlContext> shared;
    static std::string error;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto ctx = std::make_unique<GlContext>();
        if (ctx->OpenHeadless())
            shared = std::move(ctx);
        else
            error = ctx->error();
    }
    // Repeated on each call, because another context may have become current since the last one.
    if (shared) shared->MakeCurrent();
    if (!shared && why) *why = error;
    return shared.get();
}
