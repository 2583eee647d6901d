/*
 * Sends a log message to up to three sinks: stderr, an append-only file that rotates by size, and
 * an in-memory list. Settings and sink state sit in one function-local LogState, whose mutex is
 * held for the whole of a write. SetFile opens the file through SafeFile, Write tracks its length
 * and rotates it, and Count searches the captured list.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/SafeFile.h"

namespace {
struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string path;
    long long fileSize = 0;
    long long fileLimit = Log::kDefaultFileLimit;
    std::string fileError;
    bool capturing = false;
    std::vector<LogEntry> captured;
};
LogState& State() {
    static LogState s;
    return s;
}
// A symlink planted at the log's name is refused, not followed.
std::FILE* OpenAppend(const std::string& path, long long& size, std::string& error) {
    int fd = SafeFile::OpenAppend(path, size, error);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "a");
    if (!f) {
        // The text is taken before close, which may change errno.
        error = std::strerror(errno);
        ::close(fd);
    }
    return f;
}

// The current file becomes "<path>.1" (replacing an older one) and a fresh one starts.
void Rotate(LogState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    ::rename(s.path.c_str(), (s.path + ".1").c_str());
    // If this fails, file stays null and Write skips the sink until SetFile succeeds; fileError
    // keeps the reason.
    s.file = OpenAppend(s.path, s.fileSize, s.fileError);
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
        int n = std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        // Flushed after each line, so a crash of the process does not lose what was logged.
        std::fflush(s.file);
        if (n > 0) s.fileSize += n;
        // Checked after writing, so a line is not split across files: with a limit of 100, 95
        // bytes plus a 10-byte line gives 105 and then rotates.
        if (s.fileSize >= s.fileLimit) Rotate(s);
    }
    // Stored without the prefix; the severity is kept only in the level field.
    if (s.capturing) s.captured.push_back({level, std::string(message)});
}

void Log::SetStderr(bool on) { State().toStderr = on; }

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    s.fileError.clear();
    if (path.empty()) return true;
    s.file = OpenAppend(path, s.fileSize, s.fileError);
    // A file already at the limit when opened is rotated before its first new line.
    if (s.file && s.fileSize >= s.fileLimit) Rotate(s);
    return s.file != nullptr;
}

std::string Log::FileError() {
    std::lock_guard lock(State().mutex);
    return State().fileError;
}

void Log::SetFileLimit(long long bytes) {
    std::lock_guard lock(State().mutex);
    State().fileLimit = bytes > 0 ? bytes : kDefaultFileLimit;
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
    // Counts entries, not occurrences: "aa" searched for "a" adds one. Empty text matches every
    // entry.
    for (const auto& e : State().captured)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}
