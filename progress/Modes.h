#pragma once
// The game modes stored under "Mode". The stored default "free" (lower case) is none of them, so a
// fresh install is in no mode until one is chosen. Compare against these, never against a literal.
#include <string_view>

class Modes {
public:
    static constexpr std::string_view Challenge = "Challenge";  // the numbered levels
    static constexpr std::string_view Training = "Training";
    static constexpr std::string_view Free = "Free";  // the coin mode, which plays the coin level

    // True when the stored mode is the coin mode.
    static bool CoinMode();
};
