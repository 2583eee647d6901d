#pragma once
// Files in folders a player or another program can write to: reads take only regular files of a
// known size (a FIFO or device at a save's name must not hang or flood the game), and writes never
// follow a link planted at the target's name or at a fixed temporary name.
#include <string>
#include <string_view>

class SafeFile {
public:
    enum class ReadStatus { Ok, Missing, Refused };
    // The whole file when it is a regular file of at most maxBytes; Refused, with the reason, for
    // anything else (a FIFO, a device, a folder, too large, unreadable). Links are followed.
    static ReadStatus ReadRegular(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

    // Writes a temporary sibling of a name of its own, syncs it, renames it over `path` and syncs
    // the folder, so a reader (or a restart after a kill) sees either the old file or the new one.
    static bool WriteAtomic(const std::string& path, std::string_view contents, std::string& error);
    // A fresh temporary name beside `path`: "<path>.tmp-<pid>-<n>".
    static std::string TempPath(const std::string& path);
    // Deletes temporary siblings of `path` left by interrupted writes: this process's, and those of
    // processes no longer running. Returns how many.
    static int RemoveStaleTemps(const std::string& path);
    // Makes a rename or creation in the folder of `path` survive a power cut.
    static bool SyncFolder(const std::string& path, std::string& error);

    // A descriptor for appending to `path` (created when missing), or -1 with the reason: a link
    // at that name is refused, as is anything but a regular file. `size` gets the file's length.
    static int OpenAppend(const std::string& path, long long& size, std::string& error);

    // A write past the file-size limit (ulimit -f) then fails like any other write instead of
    // killing the process.
    static void IgnoreFileSizeSignal();
};
