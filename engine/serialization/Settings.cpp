/*
 * Holds settings as a flat map from dotted keys to text, each with a label for where it came from.
 * Load fills the map in layers, defaults, user file, environment and command line, and a later
 * layer overwrites an earlier one. The typed getters parse the text at every read and use the
 * caller's fallback when it is empty or unreadable, with one warning per bad value. SaveUserValue
 * changes the map and then rewrites the user file.
 */
#include "engine/serialization/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Redact.h"
#include "engine/core/SafeFile.h"
#include "engine/serialization/JsonFile.h"

using nlohmann::json;

namespace {
// source is only a label for SourceOf and Describe. Which value wins is decided by the order of
// writing.
struct Entry {
    std::string value;
    std::string source;
};
// Sorted by key, which gives Keys and Describe their stable order.
std::map<std::string, Entry> gValues;
std::set<std::string> gSecrets{"sdk_key"};
std::set<std::string> gTold;  // unreadable values already reported

bool EndsWith(const std::string& s, const char* tail) {
    std::string t = tail;
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Groups of settings nest a level or two; anything deeper is a broken or hostile file.
constexpr int kMaxDepth = 16;

// False when part of the document was too deep and left out.
bool Flatten(const json& v, const std::string& prefix, const std::string& source, int depth = 1) {
    // {"hud": {"text_scale": 2}} is stored as "hud.text_scale" with the text "2". The top level is
    // depth 1, so a group found at depth 16 is skipped and makes the result false, while its
    // siblings are still read. A null is stored as empty text; an array is ignored with a warning
    // and does not affect the result.
    bool whole = true;
    for (const auto& [key, value] : v.items()) {
        std::string k = prefix.empty() ? key : prefix + "." + key;
        if (value.is_object() && depth >= kMaxDepth)
            whole = false;
        else if (value.is_object())
            whole = Flatten(value, k, source, depth + 1) && whole;
        else if (value.is_string())
            gValues[k] = {value.get<std::string>(), source};
        else if (value.is_boolean())
            gValues[k] = {value.get<bool>() ? "true" : "false", source};
        else if (value.is_number_integer())
            gValues[k] = {value.dump(), source};
        else if (value.is_number())
            gValues[k] = {value.dump(), source};
        else if (value.is_null())
            gValues[k] = {"", source};
        else
            Debug::LogWarning("Settings: \"" + k + "\" must be a string, number or bool; ignored");
    }
    return whole;
}

// Far beyond any settings file; a larger one is not read at all.
constexpr size_t kMaxFileBytes = 1 << 20;

// False when the file exists but cannot be used.
bool LoadFile(const std::string& path, const std::string& source) {
    std::string text, why;
    switch (SafeFile::ReadRegular(path, kMaxFileBytes, text, why)) {
        case SafeFile::ReadStatus::Missing:
            // Both settings files are optional, so a missing one counts as success.
            return true;
        case SafeFile::ReadStatus::Refused:
            Debug::LogError("Settings: cannot read " + path + " (" + why + "); ignored");
            return false;
        case SafeFile::ReadStatus::Ok:
            break;
    }
    return Settings::LoadText(text, source, path);
}
}  // namespace

bool Settings::LoadText(const std::string& text, const std::string& source, const std::string& path) {
    // Parsing reports failure through a discarded value instead of an exception, and accepts
    // comments in the file.
    json doc = json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError("Settings: " + path + " is not a JSON object of settings; ignored");
        return false;
    }
    // Values above the depth limit are already in gValues at this point and stay there, although
    // the result is false.
    if (!Flatten(doc, "", source)) {
        Debug::LogError("Settings: " + path + " nests groups more than " + std::to_string(kMaxDepth) +
                        " deep; the deeper ones are ignored");
        return false;
    }
    return true;
}

// A variable that is set but empty counts as not set. The result is empty when neither helps, and
// callers must check for that before using it as a path.
std::string Settings::UserFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/junction-express/settings.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/junction-express/settings.json";
    return "";
}

bool Settings::SaveUserValue(const std::string& key, const std::string& value) {
    // The value is set in memory first, so it holds for this run even when saving fails below.
    gValues[key] = {value, "user file"};
    std::string path = UserFilePath();
    if (path.empty()) {
        Debug::LogWarning("Settings: no config folder (neither XDG_CONFIG_HOME nor HOME is set); " + key +
                          " not saved");
        return false;
    }
    // The existing document is read and changed in place so the user's other settings survive. A
    // missing file starts from an empty object.
    json doc = json::object();
    std::string text, why;
    SafeFile::ReadStatus read = SafeFile::ReadRegular(path, kMaxFileBytes, text, why);
    // Stops without writing, so a file that could not be read is not replaced by one holding a
    // single key.
    if (read == SafeFile::ReadStatus::Refused) {
        Debug::LogError("Settings: cannot read " + path + " (" + why + "); " + key + " not saved there");
        return false;
    }
    if (read == SafeFile::ReadStatus::Ok) {
        doc = json::parse(text, nullptr, false, true);
        if (doc.is_discarded() || !doc.is_object()) {
            Debug::LogError("Settings: " + path + " is not a JSON object of settings; " + key + " not saved there");
            return false;
        }
    }
    // Where the file already holds the key as a group ("hud": {"text_scale": ...}), it stays there.
    json* at = &doc;
    std::string rest = key;
    // For "hud.text_scale" and a file with a "hud" group, at moves into the group and rest becomes
    // "text_scale". Without the group the loop stops and the whole dotted key is written at the
    // top level, which Flatten reads back under the same name.
    for (size_t dot; (dot = rest.find('.')) != std::string::npos;) {
        auto group = at->find(rest.substr(0, dot));
        if (group == at->end() || !group->is_object()) break;
        at = &*group;
        rest = rest.substr(dot + 1);
    }
    (*at)[rest] = value;
    std::string error;
    if (JsonFile::Write(path, doc, error)) return true;
    Debug::LogError("Settings: " + error);
    return false;
}

// "hud.text_scale" becomes "JX_HUD_TEXT_SCALE". Dots, dashes and underscores all end up as '_', so
// "a.b" and "a_b" share one variable. The cast is needed because toupper is undefined for negative
// char values.
std::string Settings::EnvironmentName(const std::string& key) {
    std::string name = "JX_";
    for (char c : key)
        name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

bool Settings::Load(const std::string& configDir, const std::vector<std::pair<std::string, std::string>>& flags) {
    // Everything goes, including values put in by Set, so Set must come after Load to last.
    Reset();
    bool ok = LoadFile(configDir + "/settings.json", "defaults");
    std::string user = UserFilePath();
    // LoadFile stands before "&& ok" so that the user file is still read when the defaults were
    // broken.
    if (!user.empty()) ok = LoadFile(user, "user file") && ok;
    // Only keys already known from the two files are looked up, so a variable for any other key
    // has no effect. A variable set to empty text does override.
    for (auto& [key, entry] : gValues)
        if (const char* env = std::getenv(EnvironmentName(key).c_str())) entry = {env, "environment"};
    for (const auto& [key, value] : flags) {
        if (!gValues.count(key)) Debug::LogWarning("Settings: \"" + key + "\" is not a known setting; using it anyway");
        gValues[key] = {value, "command line"};
    }
    return ok;
}

// gSecrets is kept, so keys marked secret stay so across a reload.
void Settings::Reset() {
    gValues.clear();
    gTold.clear();
}

bool Settings::Has(const std::string& key) { return gValues.count(key) > 0; }

// The fallback is for absent keys only; a key stored with empty text returns that empty text. The
// typed getters treat both cases as not set.
std::string Settings::Get(const std::string& key, const std::string& fallback) {
    auto it = gValues.find(key);
    return it == gValues.end() ? fallback : it->second.value;
}

namespace {
// A value that is set but cannot be read says so: the fall-back is then not a silent surprise.
template <class T>
T Unreadable(const std::string& key, const std::string& value, const char* expected, T fallback) {
    // The value is part of the remembered text, so a key that changes to another bad value is
    // reported again.
    if (!gTold.insert(key + '\n' + value).second) return fallback;  // once, however often it is read
    std::ostringstream fb;
    fb << std::boolalpha << fallback;
    // The text of a secret is replaced by dots, since this line goes to the log.
    Debug::LogWarning("Settings: " + key + " = \"" + (Settings::IsSecret(key) ? std::string("...") : value) +
                      "\" is not " + expected + "; using " + fb.str());
    return fallback;
}
}  // namespace

int Settings::GetInt(const std::string& key, int fallback) {
    std::string v = Get(key);
    if (v.empty()) return fallback;
    int out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text must be used up: "12" is read, while "12px", " 12" and "+12" are reported and
    // give the fallback. A number too large for int does the same.
    return ec == std::errc() && p == v.data() + v.size() ? out : Unreadable(key, v, "a whole number", fallback);
}

float Settings::GetFloat(const std::string& key, float fallback) {
    std::string v = Get(key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    float out = std::strtof(v.c_str(), &end);
    // The number must reach the end of the text, so "1.5x" is refused. Leading spaces pass here,
    // unlike in GetInt.
    return end && *end == '\0' ? out : Unreadable(key, v, "a number", fallback);
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    std::string v = Get(key);
    // The words are matched in lower case only; "True" counts as unreadable.
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    return v.empty() ? fallback : Unreadable(key, v, "true or false", fallback);
}

// Changes the map only; nothing is written to disk.
void Settings::Set(const std::string& key, const std::string& value, const std::string& source) {
    gValues[key] = {value, source};
}

std::string Settings::SourceOf(const std::string& key) {
    auto it = gValues.find(key);
    return it == gValues.end() ? "" : it->second.source;
}

// Beyond the registered keys, the ending decides: "api_key" is secret, "keyboard" is not.
// Unreadable and Describe rely on this to hide values.
bool Settings::IsSecret(const std::string& key) {
    return gSecrets.count(key) || EndsWith(key, "_key") || EndsWith(key, "_secret") || EndsWith(key, "_token") ||
           EndsWith(key, "_password");
}

void Settings::MarkSecret(const std::string& key) { gSecrets.insert(key); }

std::string Settings::Describe() {
    std::string out;
    // A secret shows only whether it has a value; other values pass through Redact::Url before
    // they are quoted.
    for (const auto& [key, entry] : gValues) {
        std::string shown =
            IsSecret(key) ? (entry.value.empty() ? "(empty)" : "(set)") : "\"" + Redact::Url(entry.value) + "\"";
        out += key + " = " + shown + " (" + entry.source + ")\n";
    }
    return out;
}

std::vector<std::string> Settings::Keys() {
    std::vector<std::string> out;
    for (const auto& [key, entry] : gValues) out.push_back(key);
    return out;
}
