#include "engine/ui/Toast.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UI.h"

namespace {
constexpr size_t kHistoryLimit = 256;
constexpr float kLongest = 60.0f;  // a toast is short; a runaway duration must not pin it on screen
}  // namespace

void Toast::Show(const std::string& text, float seconds) {
    UI::Install();
    if (!std::isfinite(seconds) || seconds <= 0.0f) seconds = 2.0f;
    text_ = text;
    remaining_ = seconds < kLongest ? seconds : kLongest;
    if (history_.size() >= kHistoryLimit) history_.erase(history_.begin());
    history_.push_back(text);
    Debug::Log("Toast: " + text);
}

void Toast::Tick(float realSeconds) {
    if (remaining_ <= 0.0f || !(realSeconds > 0.0f)) return;
    remaining_ -= realSeconds;
    // Frame times summed in float land a hair short of the duration.
    if (remaining_ <= 1e-5f) {
        remaining_ = 0.0f;
        text_.clear();
    }
}

void Toast::Clear() {
    text_.clear();
    remaining_ = 0.0f;
    history_.clear();
}
