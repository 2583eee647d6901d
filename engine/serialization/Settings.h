#pragma once
// Identifiers and addresses (ad unit ids, SDK key, store host, ids, privacy page, promotion and
// remote-config URLs, ping host). Layers, later ones winning:
//   1. <configDir>/settings.json (the shipped defaults: empty, so nothing contacts the outside)
//   2. $XDG_CONFIG_HOME/junction-express/settings.json (or ~/.config/junction-express/settings.json)
//   3. environment variables JX_<KEY> (key upper-cased, '.' and '-' as '_'), for keys the files name
//   4. --set key=value on the command line
// Values are JSON strings, numbers or bools, read back as text; nested objects flatten to "a.b".
// Secret keys (sdk_key, and any key ending in _key, _secret, _token or _password) are never logged,
// nor are the query strings and passwords of addresses. Groups nest at most 16 deep.
#include <string>
#include <utility>
#include <vector>

class Settings {
public:
    // Loads every layer afresh. A broken file is skipped with an error line; false when one was.
    static bool Load(const std::string& configDir, const std::vector<std::pair<std::string, std::string>>& flags = {});
    static void Reset();
    // One layer from a document's text (what Load does with each file); `path` names it in errors.
    static bool LoadText(const std::string& text, const std::string& source, const std::string& path);

    static bool Has(const std::string& key);
    static std::string Get(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static bool GetBool(const std::string& key, bool fallback = false);
    static void Set(const std::string& key, const std::string& value, const std::string& source = "code");
    // Where the value came from: "defaults", "user file", "environment", "command line", "code".
    static std::string SourceOf(const std::string& key);

    static bool IsSecret(const std::string& key);
    static void MarkSecret(const std::string& key);
    // "key = value (source)" per line, secrets shown as "(set)" or "(empty)", addresses without their
    // query string.
    static std::string Describe();
    static std::vector<std::string> Keys();

    // Sets the key and writes it into the user file, keeping everything else the file holds (a
    // choice the player makes in the game's own settings). False, with an error line, when the
    // file cannot be read as settings or written; the file is then left as it was.
    static bool SaveUserValue(const std::string& key, const std::string& value);

    // The user file's path from the environment (empty when neither XDG_CONFIG_HOME nor HOME is set).
    static std::string UserFilePath();
    static std::string EnvironmentName(const std::string& key);
};
