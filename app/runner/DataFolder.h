#pragma once
// Where saves, caches and the log live: --data-dir, else $XDG_DATA_HOME/junction-express, else
// ~/.local/share/junction-express. Created when missing.
#include <string>

class DataFolder {
public:
    static bool Resolve(const std::string& flag, std::string& folder, std::string& error);
    // The folder Resolve would give, without creating it.
    static bool PathFor(const std::string& flag, std::string& folder, std::string& error);
    // True when `path` names one of the game's own files in the folder (its stores, log, lock, or
    // anything in its replay folders): an output written there would replace the game's data.
    static bool IsGameFile(const std::string& folder, const std::string& path);
};
