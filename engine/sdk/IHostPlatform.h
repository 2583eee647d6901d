#pragma once
// The host platform the game runs inside, reached as a host activity and named host classes: a
// preference file of the host's own and an initializer that is told which scene shows, a wait
// time and when to set up its handler. A host without such classes answers nullptr.
#include <cstdint>
#include <memory>
#include <string>

class IHostPreferences {
public:
    virtual ~IHostPreferences() = default;
    virtual int getInt(const std::string& key, int defaultValue) = 0;
    virtual void putInt(const std::string& key, int value) = 0;
    virtual void apply() = 0;  // commits pending writes
};

class IHostInitializer {
public:
    virtual ~IHostInitializer() = default;
    virtual void CurrentLoadedScene(const std::string& activity, const std::string& scene, const std::string& level,
                                    const std::string& unlocked) = 0;
    virtual void updateWaitTime(std::int64_t waitTime) = 0;
    virtual void SetHandler(const std::string& activity) = 0;
};

class IHostPlatform {
public:
    virtual ~IHostPlatform() = default;
    virtual std::string currentActivity() = 0;
    // "getInstance" of the named host class, given the activity.
    virtual std::shared_ptr<IHostPreferences> GetPreferences(const std::string& className,
                                                             const std::string& activity) = 0;
    virtual std::shared_ptr<IHostInitializer> GetInitializer(const std::string& className,
                                                             const std::string& activity) = 0;
};
