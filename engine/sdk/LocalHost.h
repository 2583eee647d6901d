#pragma once
// The desktop host: the front end itself. Its preference file is host_prefs.json in the data
// folder (apart from the game's own store). The initializer logs the scene shown ("Host:
// CurrentLoadedScene <name>") and hands it to `sceneShown` (the window title); updateWaitTime
// sets the seconds without input after which the screen may sleep again, and SetHandler starts
// that idle handling (before it the game keeps the screen awake as it asks). Headless runs use
// the same host without a window.
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/sdk/IHostPlatform.h"

class LocalHost : public IHostPlatform, public std::enable_shared_from_this<LocalHost> {
public:
    static constexpr const char* kFileName = "host_prefs.json";
    static constexpr const char* kActivity = "JunctionExpressWindow";

    // dataFolder empty: the preferences live in memory only.
    explicit LocalHost(std::string dataFolder = "");

    std::string currentActivity() override { return kActivity; }
    std::shared_ptr<IHostPreferences> GetPreferences(const std::string& className,
                                                     const std::string& activity) override;
    std::shared_ptr<IHostInitializer> GetInitializer(const std::string& className,
                                                     const std::string& activity) override;

    // What the front end reads.
    std::function<void(const std::string& scene)> sceneShown;
    std::string shownScene() const;
    std::int64_t waitTime() const;
    bool handlerSet() const;
    // Whether the screen may sleep after `idleSeconds` without input.
    bool MaySleep(double idleSeconds) const;

    // The file's content as stored (tests, --dump-prefs).
    std::map<std::string, int> StoredValues() const;
    const std::string& filePath() const { return path_; }

private:
    class Preferences;
    class Initializer;
    void Load();
    void Write();
    mutable std::mutex mutex_;
    std::string path_;
    std::map<std::string, int> committed_, pending_;
    std::string scene_;
    std::int64_t waitTime_ = 0;
    bool handlerSet_ = false;
};
