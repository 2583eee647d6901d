/*
 * Translates between key codes and text in both directions. Reading is lenient: names are reduced
 * to a bare lowercase form, then tried as a digit, a full name and an alias, in that order.
 * Writing has two forms, the exact enum-style name and a shorter label for display, and
 * KeyCodeFromName reads both back to the same key.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <string>

namespace {
// Indexed by the enum's value, so the order must follow KeyCode exactly.
constexpr const char* kNames[] = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "Space",
    "Escape",     "Return",      "Tab",
    "Backspace",  "Delete",      "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",
};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kNames) == static_cast<size_t>(KeyCode::Count));

struct Alias {
    const char* name;
    KeyCode key;
};
// Compared with normalized input as they stand, so a new alias must be lowercase without spaces,
// underscores or hyphens, or it will never match.
constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},
    {"esc", KeyCode::Escape},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"shift", KeyCode::LeftShift},
    {"ctrl", KeyCode::LeftControl},
    {"control", KeyCode::LeftControl},
    {"leftctrl", KeyCode::LeftControl},
    {"rightctrl", KeyCode::RightControl},
    {"alt", KeyCode::LeftAlt},
};

std::string Normalize(std::string_view s) {
    std::string out;
    // "Left_Shift", "left-shift" and "LEFT SHIFT" all become "leftshift". The cast to unsigned
    // char matters because tolower is undefined for negative char values.
    for (char c : s)
        if (c != ' ' && c != '_' && c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    std::string n = Normalize(name);
    if (n.empty()) return KeyCode::None;
    // "7" becomes Alpha0 + 7, which is Alpha7. This needs the ten digit codes to be consecutive in
    // the enum.
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    // Starts past None, so the text "none" ends up at the final return, the same result as an
    // unknown name; callers can't tell the two apart.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (Normalize(kNames[i]) == n) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (n == a.name) return a.key;
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    // Out-of-range codes also give "None", so the result is never null.
    return i >= 0 && i < static_cast<int>(KeyCode::Count) ? kNames[i] : "None";
}

std::string KeyCodeLabel(KeyCode key) {
    switch (key) {
        case KeyCode::UpArrow:
            return "Up";
        case KeyCode::DownArrow:
            return "Down";
        case KeyCode::LeftArrow:
            return "Left";
        case KeyCode::RightArrow:
            return "Right";
        case KeyCode::Return:
            return "Enter";
        case KeyCode::Escape:
            return "Esc";
        case KeyCode::LeftShift:
            return "Left Shift";
        case KeyCode::RightShift:
            return "Right Shift";
        case KeyCode::LeftControl:
            return "Left Ctrl";
        case KeyCode::RightControl:
            return "Right Ctrl";
        case KeyCode::LeftAlt:
            return "Left Alt";
        case KeyCode::RightAlt:
            return "Right Alt";
        default:
            break;
    }
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(KeyCode::Alpha0))));
    return KeyCodeName(key);
}
