// The installed game: `cmake --install` into a scratch prefix, then the installed executable plays
// a level headless from a folder outside the source tree, with its assets from the prefix and its
// saves and log in the XDG data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {
int Shell(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(Install, TheInstalledGamePlaysALevelFromAScratchPrefix) {
    Harness h;
    fs::path scratch = fs::path(h.dataDir) / "scratch", prefix = scratch / "prefix";
    fs::create_directories(scratch / "elsewhere");
    ASSERT_EQ(Shell(std::string("'" JX_CMAKE_COMMAND "' --install '" JX_BINARY_DIR "' --prefix '") + prefix.string() +
                    "' > '" + (scratch / "install.log").string() + "' 2>&1"),
              0)
        << ReadText(scratch / "install.log");
    fs::path data = prefix / "share/junction-express";
    for (const fs::path& p :
         {prefix / "bin/junction", prefix / "lib/junction-express/junction_desktop.so",
          data / "assets/scenes/SampleScene.json", data / "assets/levels/20.json", data / "assets/sprites/hand.png",
          data / "config/settings.json", prefix / "share/applications/junction-express.desktop",
          prefix / "share/icons/hicolor/128x128/apps/junction-express.png"})
        EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_FALSE(fs::exists(data / "assets/README.md"));
    EXPECT_NE(ReadText(prefix / "share/applications/junction-express.desktop").find("Exec=junction"),
              std::string::npos);

    // No --data-dir, --assets or --config: what a player's launcher runs.
    fs::path xdg = scratch / "xdg", summary = scratch / "summary.json";
    std::string run = "cd '" + (scratch / "elsewhere").string() + "' && HOME='" + scratch.string() +
                      "' XDG_DATA_HOME='" + xdg.string() + "' XDG_CONFIG_HOME='" + (scratch / "config").string() +
                      "' '" + (prefix / "bin/junction").string() +
                      "' --headless --level 1 --autopilot --summary-json '" + summary.string() + "' > '" +
                      (scratch / "run.log").string() + "' 2>&1";
    EXPECT_EQ(Shell(run), 0) << ReadText(scratch / "run.log");
    std::ifstream in(summary);
    nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(s.value("outcome", ""), "complete");
    fs::path saves = xdg / "junction-express";
    EXPECT_NE(ReadText(saves / "junction.log").find("Assets: " + (data / "assets").string()), std::string::npos)
        << ReadText(saves / "junction.log").substr(0, 2000);
    EXPECT_TRUE(fs::exists(saves / "analytics.jsonl"));
    EXPECT_FALSE(fs::exists(data / "junction.log"));  // nothing written under the prefix
}
