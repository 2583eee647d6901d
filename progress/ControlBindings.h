#pragma once
// The cab's remappable actions and their keys. Defaults are the keys the cab's controls carry;
// the settings can set any action ("controls.brake": "B Space"), and what the player chose in the
// controls panel, saved in controls.json of the config folder ($XDG_CONFIG_HOME/junction-express),
// wins over both. Loaded once a run has its settings; every change is saved at once.
#include <string>
#include <vector>

#include "engine/input/KeyBindings.h"

class ControlBindings {
public:
    struct Action {
        const char* name;   // "throttle_up": the settings key is "controls." + name
        const char* label;  // "Throttle up"
        const char* keys;   // the default, "W Up"
    };
    static const std::vector<Action>& Actions();

    // Defaults, then the settings, then the saved file; a bad value or file is logged and skipped.
    static void Load();
    static bool Save();
    static void Bind(const std::string& action, KeyBindings::Binding keys);  // and save
    static void ResetToDefaults();                                           // and save
    static std::string FilePath();                                           // empty when there is no config folder
};
