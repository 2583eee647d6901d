// The main of every test program: before any test runs, the process (and every executable a test
// starts) gets fresh, empty config and data folders, so no test reads or writes the player's own
// settings, key bindings or saves.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    char tmpl[] = "/tmp/jx-test-home-XXXXXX";
    const char* home = mkdtemp(tmpl);
    if (!home) {
        std::perror("mkdtemp");
        return 1;
    }
    std::filesystem::create_directories(std::filesystem::path(home) / "config");
    std::filesystem::create_directories(std::filesystem::path(home) / "data");
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (std::string(home) + "/data").c_str(), 1);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return result;
}
