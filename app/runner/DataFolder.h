#pragma once
// Where saves, caches and the log live: --data-dir, else $XDG_DATA_HOME/junction-express, else
// ~/.local/share/junction-express. Created when missing.
#include <string>

class DataFolder {
public:
    static bool Resolve(const std::string& flag, std::string& folder, std::string& error);
};
