#pragma once
// Which keys work a named action ("brake", "horn"): the player's remapping. Controls that name an
// action (KeyShortcut's `action`) read their keys here, so a change acts at once everywhere. An
// action without a binding keeps the keys its control was given. Two keys an action at most.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

class KeyBindings {
public:
    // The gamepad is the input in hand (plugged in, or used since the last key press): hints name
    // its buttons. The front end's pad and keyboard mappers set it.
    static inline bool gamepadInUse = false;

    struct Binding {
        KeyCode key = KeyCode::None;
        KeyCode altKey = KeyCode::None;
    };

    static bool Has(const std::string& action);
    static Binding Get(const std::string& action);
    static void Set(const std::string& action, Binding keys);
    static void Clear();
    // The actions bound, in the order they were first set.
    static std::vector<std::string> Actions();

    // "W Up" -> {W, UpArrow}: key names as KeyCodeFromName reads them, one or two, space or comma
    // apart. False for an empty text, an unknown name or more than two keys.
    static bool Parse(const std::string& text, Binding& out);
    static std::string Describe(Binding keys);  // "W / Up"

    // The gamepad's word for an action ("B", "Right trigger"), as the front end's pad mapper maps
    // its buttons; empty when no pad mapping names it.
    static void SetPadName(const std::string& action, const std::string& name);
    static std::string PadName(const std::string& action);
};
