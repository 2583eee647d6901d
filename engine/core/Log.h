#pragma once
// Logging: Debug::Log / LogWarning / LogError for game code; sinks to stderr, a log file and an
// in-memory capture that tests read.
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void SetStderr(bool on);
    // Appends to this file from now on; empty path closes it. A symbolic link is not followed (false,
    // with the reason in FileError). Once the file reaches the limit it is renamed to "<path>.1",
    // replacing the older one, and a new file starts: at most twice the limit on disk.
    static bool SetFile(const std::string& path);
    static std::string FileError();
    static constexpr long long kDefaultFileLimit = 4 * 1024 * 1024;
    static void SetFileLimit(long long bytes);
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogEntry>& Captured();
    static void ClearCapture();
    // True when a captured line contains the text.
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);
};

namespace Debug {
inline void Log(std::string_view m) { ::Log::Write(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { ::Log::Write(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { ::Log::Write(LogLevel::Error, m); }
}  // namespace Debug
