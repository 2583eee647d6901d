#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace {
struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::FILE* file = nullptr;
    bool capturing = false;
    std::vector<LogEntry> captured;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        std::fflush(s.file);
    }
    if (s.capturing) s.captured.push_back({level, std::string(message)});
}

void Log::SetStderr(bool on) { State().toStderr = on; }

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    return path.empty() || s.file != nullptr;
}

void Log::StartCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = true;
    State().captured.clear();
}

void Log::StopCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = false;
}

const std::vector<LogEntry>& Log::Captured() { return State().captured; }

void Log::ClearCapture() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

int Log::Count(std::string_view text) {
    std::lock_guard lock(State().mutex);
    int n = 0;
    for (const auto& e : State().captured)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}
