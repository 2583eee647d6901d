// What another program can plant in the data and config folders: FIFOs at the save files, links
// at the names the game writes, a file-size limit. The game says what it refused and goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/sdk/LocalHost.h"
#include "tests/support/Harness.h"

namespace {
// Points the config folder at `folder` for the test's length.
struct ConfigFolder {
    explicit ConfigFolder(const std::string& folder) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. The
        // flag keeps an unset variable apart from one set to an empty string, so the destructor
        // can restore either state.
        if (const char* was = std::getenv("XDG_CONFIG_HOME")) before = was, had = true;
        std::filesystem::create_directories(folder + "/junction-express");
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        game = folder + "/junction-express";
    }
    ~ConfigFolder() { had ? setenv("XDG_CONFIG_HOME", before.c_str(), 1) : unsetenv("XDG_CONFIG_HOME"); }
    std::string before, game;
    bool had = false;
};

// A missing file reads as an empty string, so a caller that needs the file to exist must check
// that separately.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both texts must be in the same message. Each match adds 1, so a caller can tell a silent refusal
// (0) from a repeated one (2 or more).
int LinesNaming(const std::string& path, const std::string& text) {
    int n = 0;
    for (const LogEntry& e : Log::Captured())
        n += e.message.find(path) != std::string::npos && e.message.find(text) != std::string::npos;
    return n;
}
}  // namespace

TEST(HostileDataFolder, FifosAtTheSaveFilesAreRefusedWithOneLineEachInsteadOfHanging) {
    Harness h;
    ConfigFolder config(h.dataDir + "/config");
    const std::string fifos[] = {h.dataDir + "/prefs.json", h.dataDir + "/host_prefs.json",
                                 config.game + "/settings.json", config.game + "/controls.json"};
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    for (const std::string& f : fifos) ASSERT_EQ(mkfifo(f.c_str(), 0600), 0) << f;
    // Code 3 is the ordinary end of a level not completed in 5 frames, so the refusals did not
    // fail the run.
    EXPECT_EQ(h.RunJunction({"--headless", "--level", "1", "--frames", "5"}), 3);
    for (const std::string& f : fifos) EXPECT_EQ(LinesNaming(f, "not a regular file"), 1) << f;
}

TEST(HostileDataFolder, LinksPlantedAtTheNamesTheGameWritesAreNotWrittenThrough) {
    Harness h;
    const std::string victim = h.dataDir + "/victim.txt";
    std::ofstream(victim) << "precious";
    const std::string rec = h.dataDir + "/drive.json", summary = h.dataDir + "/summary.json";
    // The analytics link sits at the final name, while the other three sit at the temporary names
    // used on the way to a final file.
    for (const std::string& name :
         {h.dataDir + "/analytics.jsonl", h.dataDir + "/host_prefs.json.tmp", rec + ".part", summary + ".part"})
        ASSERT_EQ(symlink(victim.c_str(), name.c_str()), 0) << name;
    EXPECT_EQ(
        h.RunJunction({"--headless", "--level", "1", "--frames", "30", "--record", rec, "--summary-json", summary}), 3);
    {
        // Writing through LocalHost directly makes sure the link at host_prefs.json.tmp is met,
        // whatever the run itself stored.
        auto host = std::make_shared<LocalHost>(h.dataDir);
        auto prefs = host->GetPreferences("", "");
        prefs->putInt("seen", 1);
        prefs->apply();
    }
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_TRUE(Log::Contains("Analytics: cannot write " + h.dataDir + "/analytics.jsonl: it is a symbolic link"));
    for (const std::string& written : {rec, summary, h.dataDir + "/host_prefs.json"}) {
        // symlink_status does not follow links, so a link left at the final name fails here even
        // though its target is a regular file. This check also catches a missing file, which the
        // next one would let pass.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(written))) << written;
        EXPECT_NE(Read(written), "precious") << written;
    }
}

// Past `ulimit -f` the recording's write fails, says so and fails the run; the game is not killed.
TEST(HostileDataFolder, AFileSizeLimitFailsTheWriteInsteadOfKillingTheGame) {
    Harness h;
    const std::string rec = h.dataDir + "/drive.json";
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit low = before;
    // Only the soft limit is lowered; with the hard limit kept, the process may raise it again
    // afterwards.
    low.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    // A frame written like [0.02,1280,720] takes 15 characters, so 400 of them need about 6000
    // bytes and pass the 4096 limit. Crossing it raises SIGXFSZ, which ends a process by default.
    int code = h.RunJunction({"--headless", "--level", "1", "--frames", "400", "--record", rec});
    // Restored before any check, because the limit holds for the whole test process and would hit
    // later writes too.
    setrlimit(RLIMIT_FSIZE, &before);
    // The failed recording decides the code: a level merely left unfinished would give 3.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(Log::Contains("the recording: cannot write " + rec)) << CapturedErrors();
    EXPECT_FALSE(Log::Contains("Recorded 400 frames"));
    EXPECT_FALSE(std::filesystem::exists(rec));
}
