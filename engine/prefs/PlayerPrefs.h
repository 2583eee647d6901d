#pragma once
// The persistent key-value preference store: 32-bit ints, floats and strings by case-sensitive key.
// Setters only mark the store dirty; EndFrame hands it at most once per frame to a writer thread
// (the frame does not wait for the disk); Save and Close write at once and return when it is on
// disk. Main thread only.
#include <cstdint>
#include <string>

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads <dataFolder>/prefs.json (creating the folder if needed) and starts from its contents;
    // values set before Open are dropped. A corrupt file is moved aside and the store starts empty.
    static void Open(const std::string& dataFolder);
    // Flushes and forgets; afterwards the store is in memory only and empty.
    static void Close();

    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes now if anything changed. Failures are logged; the store stays dirty and retries.
    static void Save();
    // Called by the engine once per frame.
    static void EndFrame();

    // Path of the open file, or "" when in memory only.
    static std::string FilePath();
    // Files written by this process so far, once the writer has finished what it was given.
    static uint64_t WriteCount();
};
