#pragma once
// Tells the host platform's initializer which scene is showing (now and after every load), the
// wait time, and when to set up its handler. Without an initializer every report is skipped.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/RunStatic.h"

class IHostInitializer;
class Scene;

namespace Velmora {

class PrefListner {
public:
    static constexpr const char* kInitializerClass = "com.velmora.pref.Initializer";
    static constexpr const char* kSavedStatistics = "isSavedStatistis";

    static inline RunStatic<std::shared_ptr<IHostInitializer>> hostInitializer;
    static inline RunStatic<std::string> mActivity;

    static void StartListening();
    static void OnLevelFinishedLoading(Scene* scene, int mode);
    static void SetHandler();
    static void UpdateWaitTime(std::int64_t waitTime);
    static std::string getLoadedLevel() { return "-2"; }
    static std::string getUnlockedLevels() { return "-2"; }
    // Forgets the host objects and the scene-load registration (tests).
    static void Reset();

private:
    static void EnsureInitialised();
    static void ReportScene();
    static inline RunStatic<bool> initialised_ = false;
    static inline RunStatic<uint32_t> listener_ = 0;
};

}  // namespace Velmora
