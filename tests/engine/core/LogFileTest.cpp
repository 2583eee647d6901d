// The log file: capped with one rotation, never written through a symbolic link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/support/Harness.h"

namespace {
// A file that cannot be opened reads as an empty string, so callers check for existence or content
// themselves.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The log's file and limit are static, so both are reset before the harness is destroyed.
        Log::SetFile("");
        Log::SetFileLimit(0);
    }
    Harness h;
    // Built from the harness's directory, so it must stay declared after h.
    std::string path = h.dataDir + "/junction.log";
};

TEST_F(LogFileTest, AFullFileRotatesOnceAndDiskUseStaysUnderTwiceTheLimit) {
    Log::SetFileLimit(1000);
    ASSERT_TRUE(Log::SetFile(path));
    for (int i = 0; i < 500; ++i) Debug::Log("line " + std::to_string(i) + " of the log, forty bytes long.");
    Debug::Log("the last line");
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::exists(path + ".1"));
    EXPECT_FALSE(fs::exists(path + ".2"));
    // A line here takes about forty bytes, so the extra 64 lets a file overrun its limit by one
    // line but not by two.
    EXPECT_LE(fs::file_size(path), 1000u + 64);
    EXPECT_LE(fs::file_size(path + ".1"), 1000u + 64);
    EXPECT_NE(Read(path).find("the last line"), std::string::npos);
    EXPECT_NE(Read(path + ".1").find("line 4"), std::string::npos);

    // A file already over the limit when the game starts is rotated before the first line.
    Log::SetFile("");
    // This adds 2001 bytes behind the log's back, twice the limit of 1000.
    std::ofstream(path, std::ios::app) << std::string(2000, 'x') << "\n";
    ASSERT_TRUE(Log::SetFile(path));
    Debug::Log("fresh start");
    EXPECT_EQ(Read(path), "fresh start\n");
}

TEST_F(LogFileTest, ASymbolicLinkAtTheLogsNameIsRefusedAndItsTargetUntouched) {
    std::string target = h.dataDir + "/elsewhere.txt";
    std::ofstream(target) << "keep me\n";
    // If the link could not be made, the refusal below would prove nothing.
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    EXPECT_FALSE(Log::SetFile(path));
    EXPECT_EQ(Log::FileError(), "it is a symbolic link");
    Debug::Log("must not reach the target");
    EXPECT_EQ(Read(target), "keep me\n");
}
}  // namespace
