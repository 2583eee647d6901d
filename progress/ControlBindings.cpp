/*
 * Fills the live table in KeyBindings from layered sources, each later one overriding action by
 * action. Text from the settings and the saved file goes through Apply, which leaves the earlier
 * binding in place when a name or key text is bad. Changes run the other way: Bind and
 * ResetToDefaults alter KeyBindings, then Save writes the table out. No copy is kept here, so Load
 * has to run before the first Save for the file to hold real bindings.
 */
#include "progress/ControlBindings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Settings.h"

// The names are also the keys in KeyBindings and in the saved JSON, so renaming one orphans what
// players have saved.
const std::vector<ControlBindings::Action>& ControlBindings::Actions() {
    static const std::vector<Action> actions = {
        {"throttle_up", "Throttle up", "W Up"},
        {"throttle_down", "Throttle down", "S Down"},
        {"brake", "Brake (hold)", "Space"},
        {"left", "Left arrow", "A Left"},
        {"right", "Right arrow", "D Right"},
        {"horn", "Horn", "H"},
        {"camera", "Camera", "C"},
        {"pause", "Pause", "Escape"},
    };
    return actions;
}

std::string ControlBindings::FilePath() {
    std::string user = Settings::UserFilePath();
    return user.empty() ? "" : (std::filesystem::path(user).parent_path() / "controls.json").string();
}

namespace {
bool Known(const std::string& action) {
    for (const auto& a : ControlBindings::Actions())
        if (action == a.name) return true;
    return false;
}

void Apply(const std::string& action, const std::string& text, const std::string& from) {
    KeyBindings::Binding keys;
    if (!Known(action))
        Debug::LogWarning("Controls: " + from + " names no action \"" + action + "\"");
    else if (!KeyBindings::Parse(text, keys))
        Debug::LogWarning("Controls: " + from + " gives \"" + action + "\" the keys \"" + text +
                          "\", which are not one or two key names; kept " +
                          KeyBindings::Describe(KeyBindings::Get(action)));
    else
        KeyBindings::Set(action, keys);
}
}  // namespace

void ControlBindings::Load() {
    // Drops bindings from an earlier load, so loading again starts from the defaults.
    KeyBindings::Clear();
    for (const auto& a : Actions()) {
        KeyBindings::Binding keys;
        KeyBindings::Parse(a.keys, keys);
        KeyBindings::Set(a.name, keys);
    }
    for (const auto& a : Actions())
        if (Settings::Has(std::string("controls.") + a.name))
            Apply(a.name, Settings::Get(std::string("controls.") + a.name), "the settings");
    std::string path = FilePath();
    if (path.empty()) return;
    std::string text, why;
    SafeFile::ReadStatus read = SafeFile::ReadRegular(path, 1 << 20, text, why);
    if (read == SafeFile::ReadStatus::Missing) return;
    if (read == SafeFile::ReadStatus::Refused) {
        Debug::LogError("Controls: cannot read " + path + " (" + why + "); the keys stay as the settings give them");
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so takes the same exit.
    nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
    if (!saved.is_object()) {
        Debug::LogError("Controls: " + path + " is not a JSON object; the keys stay as the settings give them");
        return;
    }
    // Walks the file's own keys, so an unknown action reaches Apply and is logged; the settings
    // loop asks by known names and cannot meet one.
    for (const auto& [action, keys] : saved.items()) {
        if (keys.is_string())
            Apply(action, keys.get<std::string>(), path);
        else
            Debug::LogWarning("Controls: " + path + " gives \"" + action + "\" no text of key names");
    }
}

bool ControlBindings::Save() {
    std::string path = FilePath();
    if (path.empty()) {
        Debug::LogWarning("Controls: no config folder (neither XDG_CONFIG_HOME nor HOME is set); not saved");
        return false;
    }
    // Writes the whole table, so after one save the file outranks the settings even for actions
    // the player never changed.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& a : Actions()) {
        KeyBindings::Binding b = KeyBindings::Get(a.name);
        std::string text = KeyCodeName(b.key);
        // Space-separated as in the defaults: W with Up gives "W Up", while a lone Space stays
        // "Space".
        if (b.altKey != KeyCode::None) text += std::string(" ") + KeyCodeName(b.altKey);
        out[a.name] = text;
    }
    std::string error;
    if (JsonFile::Write(path, out, error)) return true;
    Debug::LogError("Controls: " + error);
    return false;
}

// A failed save does not undo the new binding, which still holds for this run.
void ControlBindings::Bind(const std::string& action, KeyBindings::Binding keys) {
    if (!Known(action)) return;
    KeyBindings::Set(action, keys);
    Save();
}

void ControlBindings::ResetToDefaults() {
    for (const auto& a : Actions()) {
        KeyBindings::Binding keys;
        KeyBindings::Parse(a.keys, keys);
        KeyBindings::Set(a.name, keys);
    }
    Save();
}
