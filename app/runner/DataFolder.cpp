/*
 * Chooses the folder for the game's data and recognises paths that belong to the game inside it.
 * PathFor only works out the name, Resolve also creates the folder, and IsGameFile compares an
 * output path with it. Errors come back as a message and a false result.
 */
#include "app/runner/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/runner/DataFolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/LocalHost.h"

bool DataFolder::PathFor(const std::string& flag, std::string& folder, std::string& error) {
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
    return true;
}

bool DataFolder::Resolve(const std::string& flag, std::string& folder, std::string& error) {
    if (!PathFor(flag, folder, error)) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // This test decides, not the result of the creation: an existing folder passes, and a plain
    // file of that name fails.
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "cannot create the data folder " + folder;
        return false;
    }
    return true;
}

bool DataFolder::IsGameFile(const std::string& folder, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Resolves links and ".." in the part that exists, so an output file not yet written can still
    // be compared.
    const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
    const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    const fs::path rel = target.lexically_relative(base);
    // An empty result means no relative path exists, and a leading ".." means the target lies
    // outside the folder.
    if (rel.empty() || *rel.begin() == "..") return false;
    // What the game keeps there: the stores, the log, the lock and the replay folders.
    static const std::set<std::string> own = {PlayerPrefs::kFileName,
                                              LocalHost::kFileName,
                                              AnalyticsJournal::kFileName,
                                              DataFolderLock::kFileName,
                                              "junction.log",
                                              "replay",
                                              "replays"};
    // Only the first component counts, so "replay/a/b.txt" matches through "replay".
    return own.count(rel.begin()->string()) > 0;
}
