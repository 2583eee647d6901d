#pragma once
// The on-disk form of the preference store: one JSON document, replaced atomically on every save.
// Internal to engine/prefs; game code goes through PlayerPrefs.
#include <cstdint>
#include <ctime>
#include <string>
#include <unordered_map>
#include <variant>

using PrefValue = std::variant<int32_t, float, std::string>;
using PrefMap = std::unordered_map<std::string, PrefValue>;

class PrefsFile {
public:
    static constexpr int kVersion = 1;

    enum class LoadStatus { Ok, Missing, Corrupt };
    struct LoadResult {
        LoadStatus status = LoadStatus::Missing;
        PrefMap values;
        std::string error;  // why the file was rejected, when Corrupt
    };

    static std::string Serialize(const PrefMap& values);
    // False with a reason when the text is not a store document of a version we read.
    static bool Parse(const std::string& text, PrefMap& out, std::string& error);

    static LoadResult Load(const std::string& path);
    // Renames a rejected file to "<path>.corrupt-YYYYMMDD-HHMMSS" (local time of `now`), adding
    // "-1", "-2"... when that name is taken. Returns the new path, or "" with a reason.
    static std::string MoveAside(const std::string& path, std::time_t now, std::string& error);
};
