#pragma once
// Integers in the host platform's own preference file (apart from the game's progress store).
#include <memory>
#include <string>

#include "engine/core/RunStatic.h"

class IHostPreferences;

class AppPreferences {
public:
    static constexpr const char* kClassName = "com.velmora.pref.AppPreferences";
    static inline RunStatic<std::shared_ptr<IHostPreferences>> appPreferences;

    static int GetInt(const std::string& key, int value);
    static void SetInt(const std::string& key, int value);
    static void Save();
    // Forgets the host objects, so the next use fetches them again (tests).
    static void Reset();

private:
    static void EnsureInitialised();
    static inline RunStatic<bool> initialised_ = false;
};
