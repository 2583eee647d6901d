/*
 * Keeps two separate tables by action name: the keyboard bindings and the gamepad's words for the
 * same actions. Both are searched from the front, and setting an existing action overwrites its
 * entry in place. Parse and Describe touch neither table; they convert between text and a Binding,
 * which the caller then passes to Set.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace {
// A vector rather than a map, because Actions reports the order of first setting.
std::vector<std::pair<std::string, KeyBindings::Binding>>& Table() {
    static std::vector<std::pair<std::string, KeyBindings::Binding>> table;
    return table;
}
std::vector<std::pair<std::string, std::string>>& PadNames() {
    static std::vector<std::pair<std::string, std::string>> names;
    return names;
}
}  // namespace

bool KeyBindings::Has(const std::string& action) {
    auto& t = Table();
    return std::any_of(t.begin(), t.end(), [&](const auto& e) { return e.first == action; });
}

KeyBindings::Binding KeyBindings::Get(const std::string& action) {
    for (const auto& [name, keys] : Table())
        if (name == action) return keys;
    // An unbound action gives two None keys, just like one bound to nothing; Has tells them apart.
    return {};
}

void KeyBindings::Set(const std::string& action, Binding keys) {
    for (auto& [name, bound] : Table())
        if (name == action) {
            bound = keys;
            return;
        }
    Table().emplace_back(action, keys);
}

// Pad names are kept.
void KeyBindings::Clear() { Table().clear(); }

std::vector<std::string> KeyBindings::Actions() {
    std::vector<std::string> out;
    for (const auto& e : Table()) out.push_back(e.first);
    return out;
}

bool KeyBindings::Parse(const std::string& text, Binding& out) {
    std::string spaced = text;
    // Spaces separate keys, so a name of two words must be joined: "LeftShift" is one key, while
    // "Left Shift" reads as LeftArrow and LeftShift.
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    std::vector<KeyCode> keys;
    for (std::string name; in >> name;) {
        KeyCode k = KeyCodeFromName(name);
        if (k == KeyCode::None) return false;
        keys.push_back(k);
    }
    if (keys.empty() || keys.size() > 2) return false;
    // Written only on success, so a failed parse leaves the caller's binding unchanged.
    out = {keys[0], keys.size() > 1 ? keys[1] : KeyCode::None};
    return true;
}

std::string KeyBindings::Describe(Binding keys) {
    std::string s = KeyCodeLabel(keys.key);
    if (keys.altKey != KeyCode::None) s += " / " + KeyCodeLabel(keys.altKey);
    return s;
}

void KeyBindings::SetPadName(const std::string& action, const std::string& name) {
    for (auto& [a, n] : PadNames())
        if (a == action) {
            n = name;
            return;
        }
    PadNames().emplace_back(action, name);
}

std::string KeyBindings::PadName(const std::string& action) {
    for (const auto& [a, n] : PadNames())
        if (a == action) return n;
    return "";
}
