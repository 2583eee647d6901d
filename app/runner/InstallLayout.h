#pragma once
// Where the game's read-only files (assets/ and config/) are. An installed executable finds them
// beside itself, in <prefix>/share/junction-express (the path is fixed by the install rules); a
// build-tree executable, which has no such folder, uses the source tree it was built from.
#include <string>

class InstallLayout {
public:
    // The folder that holds assets/ and config/ for this executable.
    static std::string DataRoot();
    // The installed data folder for an executable at exePath, or empty when it has none.
    static std::string InstalledRootFor(const std::string& exePath);
};
