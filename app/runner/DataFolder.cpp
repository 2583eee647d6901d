/*
 * Picks the folder for the run's data and creates it with its parents. An environment variable
 * that is set but empty counts as missing.
 */
#include "app/runner/DataFolder.h"

#include <cstdlib>
#include <filesystem>

bool DataFolder::Resolve(const std::string& flag, std::string& folder, std::string& error) {
    if (!flag.empty()) {
        folder = flag;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = std::string(xdg) + "/junction-express";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::string(home) + "/.local/share/junction-express";
    } else {
        error = "no data folder: give --data-dir (neither XDG_DATA_HOME nor HOME is set)";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Asks for the result because create_directories also returns false for a folder that already
    // exists.
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "cannot create the data folder " + folder;
        return false;
    }
    return true;
}
