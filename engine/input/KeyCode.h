#pragma once
// Keyboard keys the game and its input scripts can name.
#include <string>
#include <string_view>

// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Tab, Backspace, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// "W", "Space", "UpArrow", "Alpha1"; also lower case, spaces ignored ("left shift"), the digits
// "0".."9" and the aliases "Enter", "Esc", "Up", "Shift", "Ctrl", "Alt". KeyCode::None if unknown.
KeyCode KeyCodeFromName(std::string_view name);
// The canonical name ("Alpha1", "LeftShift"); "None" for values out of range.
const char* KeyCodeName(KeyCode key);
// The name a player reads on the keyboard ("1", "Up", "Enter", "Esc", "Left Shift"); read back by
// KeyCodeFromName.
std::string KeyCodeLabel(KeyCode key);
