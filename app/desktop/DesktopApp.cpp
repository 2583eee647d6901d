#include "app/desktop/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "app/desktop/AudioMixer.h"
#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/GamepadMapper.h"
#include "app/desktop/GlContext.h"
#include "app/desktop/InputMapper.h"
#include "app/desktop/RenderTestScene.h"
#include "app/desktop/Snapshot.h"
#include "app/runner/GameRun.h"
#include "app/runner/RunPlan.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/sdk/LocalHost.h"
#include "engine/sdk/SdkServices.h"

namespace {
constexpr double kFrameCap = 1.0 / 60.0;
// A stalled frame (a window drag, a slow machine) advances the game by at most this much, so the
// train never jumps past a zone between two frames.
constexpr float kMaxFrameTime = 0.1f;
constexpr int kReportEvery = 300;  // frames between the log's progress lines

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

// A line now and then, so a log shows the window kept drawing (and what it cost).
void LogProgress(int frames, DesktopRenderer& renderer) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "Desktop: %d frames drawn, %d triangles and %d draw calls in the last, %.1f ms to send it", frames,
                  renderer.scene().stats().triangles, renderer.drawCalls(), renderer.lastMilliseconds());
    Debug::Log(line);
}

bool SceneIsEmpty() {
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()})
        if (s && s->objectCount() > 0) return false;
    return true;
}

// SDL's video and events for one window run, quit on every way out of it.
class SdlVideo {
public:
    SdlVideo() : ok_(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlVideo() {
        if (ok_) SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

struct WindowCloser {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowCloser>;
}  // namespace

bool DesktopApp::Boot(GameRun& run) {
    if (!run.Start()) return false;
    bool renderTest = run.plan().window.renderTest;
    if (renderTest || SceneIsEmpty()) {
        if (!renderTest) Debug::Log("Desktop: no scene loaded, showing the render test scene");
        RenderTestScene::Build();
        RenderTestScene::BuildHud();
    }
    return true;
}

ExitCode DesktopApp::Run(GameRun& run) {
    return run.plan().display == Display::Screenshot ? RunScreenshot(run) : RunWindow(run);
}

ExitCode DesktopApp::RunScreenshot(GameRun& run) {
    const WindowPlan& opt = run.plan().window;
    // The picture is drawn by the GPU (or Mesa on the CPU) without any display, through EGL.
    GlContext gl;
    if (!gl.OpenHeadless()) {
        Debug::LogError("Screenshot: " + gl.error() + "; junction --headless runs without one");
        return ExitCode::NoDisplay;
    }
    if (!Boot(run)) return run.Finish();
    Screen::width = opt.width;
    Screen::height = opt.height;
    while (!run.Over()) {
        run.AwaitNetwork();
        run.Step(run.plan().frameTime);
    }
    // Only the last frame is drawn: nothing in the game reads the picture.
    bool ok = false;
    {
        DesktopRenderer renderer;
        renderer.Render(opt.width, opt.height);
        Snapshot shot;
        renderer.Read(shot);
        ok = shot.WritePng(opt.screenshot);
        if (ok)
            Debug::Log("Screenshot: wrote " + opt.screenshot + " (" + std::to_string(opt.width) + "x" +
                       std::to_string(opt.height) + ", frame " + std::to_string(Time::frameCount) + ", " +
                       std::to_string(renderer.scene().stats().triangles) + " triangles, " +
                       std::to_string(renderer.drawCalls()) + " draw calls, " + gl.Describe() + ")");
    }
    ExitCode code = run.Finish();
    return ok ? code : ExitCode::Error;
}

ExitCode DesktopApp::RunWindow(GameRun& run) {
    const WindowPlan& opt = run.plan().window;
    // Declared in the order they are made, so they go in reverse: the context, the window, SDL.
    SdlVideo sdl;
    if (!sdl.ok()) {
        Debug::LogError(std::string("Desktop: no display (") + SDL_GetError() +
                        "); junction --headless runs without one");
        return ExitCode::NoDisplay;
    }
    // Without X11 or Wayland SDL falls back to its off-screen driver, whose window nobody sees:
    // that is no display too, unless it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
        Debug::LogError(std::string("Desktop: no display (only SDL's ") + driver +
                        " video driver); junction --headless runs without one");
        return ExitCode::NoDisplay;
    }
    GlContext::SetWindowAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (opt.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    WindowPtr owned(SDL_CreateWindow("Junction Express", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width,
                                     opt.height, flags));
    SDL_Window* window = owned.get();
    if (!window) {
        Debug::LogError(std::string("Desktop: no window could be opened (") + SDL_GetError() + ")");
        return ExitCode::NoDisplay;
    }
    GlContext gl;
    if (!gl.OpenWindow(window)) {
        Debug::LogError("Desktop: " + gl.error() + "; junction --headless runs without one");
        return ExitCode::NoDisplay;
    }
    Debug::Log("Desktop: window open, " + gl.Describe());

    // In the window a scene loads while the frames go on, its loading screen showing the progress.
    SceneManager::waitForLoads = false;
    if (Boot(run)) {
        // The host is the window itself: the scene it is told of goes in the title, and its wait
        // time lets the screen sleep after that long without input.
        auto host = std::dynamic_pointer_cast<LocalHost>(SdkServices::Host());
        if (host) {
            auto title = [window](const std::string& scene) {
                SDL_SetWindowTitle(window, ("Junction Express - " + scene).c_str());
            };
            host->sceneShown = title;
            if (!host->shownScene().empty()) title(host->shownScene());
        }
        auto lastInput = std::chrono::steady_clock::now();
        bool maySleep = false;
        AudioMixer mixer;
        mixer.Open();
        DesktopRenderer renderer;
        InputMapper input(&run.input());
        GamepadMapper pads(run.input());
        pads.Open();
        bool fullscreen = opt.fullscreen, running = true;
        int frames = 0;
        auto last = std::chrono::steady_clock::now();
        while (running) {
            auto frameStart = std::chrono::steady_clock::now();
            int pw = 0, ph = 0, ww = 0, wh = 0;
            // Pixels of the drawable, which a HiDPI screen makes larger than the window's size.
            SDL_GL_GetDrawableSize(window, &pw, &ph);
            SDL_GetWindowSize(window, &ww, &wh);
            pw = std::max(pw, 1);
            ph = std::max(ph, 1);
            float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
            float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
            Screen::width = pw;
            Screen::height = ph;
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    fullscreen = !fullscreen;
                    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                }
                // A replay takes its input from the recording; the window still closes.
                if (!run.replaying()) {
                    input.Handle(e, ph, sx, sy);
                    pads.Handle(e);
                }
                if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION ||
                    e.type == SDL_MOUSEWHEEL || e.type == SDL_CONTROLLERBUTTONDOWN)
                    lastInput = std::chrono::steady_clock::now();
            }
            const double idle = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastInput).count();
            if (host && host->MaySleep(idle) != maySleep) {
                maySleep = !maySleep;
                maySleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
            }
            if (!running) break;
            auto now = std::chrono::steady_clock::now();
            float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameTime);
            last = now;
            run.Step(dt);
            if (Application::quitRequested) break;
            mixer.Sync();

            renderer.Render(pw, ph);
            renderer.Present();
            SDL_GL_SwapWindow(window);
            ++frames;
            if (frames % kReportEvery == 0) LogProgress(frames, renderer);
            if (run.Over()) break;

            double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
            if (spent < kFrameCap) std::this_thread::sleep_for(std::chrono::duration<double>(kFrameCap - spent));
        }
        if (host) host->sceneShown = nullptr;
        mixer.Close();
        Debug::Log("Desktop: window closed after " + std::to_string(frames) + " frames, " +
                   Seconds(Time::unscaledTime) + " s");
    }
    SceneManager::waitForLoads = true;
    // Components hear the quit and preferences flush before the window goes.
    return run.Finish();
}
