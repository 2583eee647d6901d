/*
 * Finds the folder with the game's read-only files: the running executable's own path, read from
 * /proc, leads to the installed layout, and when that link or the layout is not there the
 * compiled-in source folder is used.
 */
#include "app/runner/InstallLayout.h"

#include <filesystem>
#include <system_error>

#ifndef JX_SOURCE_DIR
#define JX_SOURCE_DIR "."
#endif
// From the installed bin folder to the game's data folder (set by the install rules).
#ifndef JX_INSTALL_DATA_FROM_BIN
#define JX_INSTALL_DATA_FROM_BIN "../share/junction-express"
#endif

namespace fs = std::filesystem;

std::string InstallLayout::InstalledRootFor(const std::string& exePath) {
    if (exePath.empty()) return "";
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(exePath).parent_path() / JX_INSTALL_DATA_FROM_BIN, ec);
    // A single known scene file stands for the whole data folder.
    if (ec || !fs::is_regular_file(root / "assets" / "scenes" / "SampleScene.json", ec)) return "";
    return root.string();
}

std::string InstallLayout::DataRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::string installed = ec ? "" : InstalledRootFor(exe.string());
    return installed.empty() ? std::string(JX_SOURCE_DIR) : installed;
}
