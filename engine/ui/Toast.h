#pragma once
// The short system notice ("No Ad Available,Check Your Internet."): one at a time, a newer one
// replaces the one showing. It counts down in real time (a paused game still clears it); the UI
// renderer draws it over everything.
#include <string>
#include <vector>

class Toast {
public:
    static void Show(const std::string& text, float seconds = 2.0f);
    static bool visible() { return remaining_ > 0.0f; }
    static const std::string& text() { return text_; }
    static float remaining() { return remaining_; }
    // Every text shown since the last reset, oldest first (kept for tests and headless timelines).
    static const std::vector<std::string>& History() { return history_; }

    static void Tick(float realSeconds);
    static void Clear();

private:
    static inline std::string text_;
    static inline float remaining_ = 0.0f;
    static inline std::vector<std::string> history_;
};
