#pragma once
// Process-wide facts and requests: data folder, quit, opening URLs, pause, quality, screen.
#include <functional>
#include <string>
#include <vector>

class Application {
public:
    static inline std::string persistentDataPath;
    static inline std::string version = "1.0";
    static inline int targetFrameRate = -1;
    static inline bool quitRequested = false;
    static inline bool isPaused = false;
    static void Quit() { quitRequested = true; }

    // Opens a web address with the desktop's handler, without a shell. Only http, https and
    // mailto addresses are opened (the scheme in any case). Every request is recorded for tests.
    static bool OpenURL(const std::string& url);
    // The program given the address (found on PATH).
    static inline std::string urlHandler = "xdg-open";
    static inline std::vector<std::string> openedURLs;
    // Replaces the desktop handler (tests, headless runs). Returns whether it opened.
    static inline std::function<bool(const std::string&)> urlOpener;

    // The platform sent the game to the background (true) or back (false).
    static void SetPaused(bool paused);
};

class QualitySettings {
public:
    // Seven levels, so the menu's low, medium and high (1, 3 and 6) are all valid.
    static inline std::vector<std::string> names{"Fastest",   "Fast",      "Simple", "Good",
                                                 "Beautiful", "Fantastic", "Ultra"};
    static int GetQualityLevel() { return level_; }
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

private:
    static inline int level_ = 6;  // the top, as the menu stores on a fresh install
};

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// A short rumble of the device in the player's hands (a gamepad's motors, where it has them). The
// front end sets the handler; with none it does nothing.
class Handheld {
public:
    static inline std::function<void()> vibrate;
    static void Vibrate() {
        if (vibrate) vibrate();
    }
};

class Screen {
public:
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
    static inline int width = 1280;
    static inline int height = 720;
};
