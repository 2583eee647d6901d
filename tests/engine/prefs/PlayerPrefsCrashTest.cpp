// Kills a process that is saving preferences at random moments and checks that the file on disk is
// always one whole save, and never older than a save that had returned.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

// Long and of varying length, so that a torn or interleaved write cannot pass for a whole one.
std::string TextFor(int32_t counter) {
    std::string s = "counter=" + std::to_string(counter) + ";";
    size_t length = 1000 + static_cast<size_t>(counter) * 7919 % 60000;
    while (s.size() < length) s += std::to_string(counter) + ",";
    return s;
}

[[noreturn]] void RunWriter(const std::string& dir, int reportFd) {
    PlayerPrefs::Open(dir);
    int32_t counter = PlayerPrefs::GetInt("counter");
    // Ready: a zero report, which no save ever sends.
    const int32_t ready = 0;
    if (::write(reportFd, &ready, sizeof ready) != sizeof ready) ::_exit(3);
    for (;;) {
        ++counter;
        PlayerPrefs::SetInt("counter", counter);
        PlayerPrefs::SetString("text", TextFor(counter));
        PlayerPrefs::SetFloat("half", static_cast<float>(counter) * 0.5f);
        PlayerPrefs::SetInt("key" + std::to_string(counter % 17), counter);
        if (counter % 2) {
            PlayerPrefs::Save();
        } else {
            // The frame's save goes to the writer thread; WriteCount waits for it.
            PlayerPrefs::EndFrame();
            PlayerPrefs::WriteCount();
        }
        // Both are on disk now, so this counter is.
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
    }
}

// The writer's next report, or false when none came within the limit (a wedged writer).
bool NextReport(int fd, int32_t& value, int limitMs = 30000) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, limitMs) != 1) return false;
    return ::read(fd, &value, sizeof value) == sizeof value;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(PlayerPrefsCrash, KilledWriterNeverLeavesATornOrOlderFile) {
    PlayerPrefs::Close();
    char tmpl[] = "/tmp/prefs-crash-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string file = dir + "/" + PlayerPrefs::kFileName;
    struct RemoveOnExit {
        std::string path;
        ~RemoveOnExit() { fs::remove_all(path); }
    } cleanup{dir};

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    // Saves sync to disk, which on a loaded machine can outlast the whole delay. So some rounds
    // count the delay from the fork (kills in start-up and the first save), the others from the
    // writer's ready report or its first few saves (kills in later saves, however slow the disk).
    std::uniform_int_distribution<int> reportsFirst(0, 4);

    int32_t reported = 0;  // highest counter a writer said it had saved
    int32_t onDisk = 0;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(dir, fds[1]);
        }
        ::close(fds[1]);
        int32_t value = 0;
        bool heard = true;
        for (int n = reportsFirst(rng); heard && n > 0; --n)
            if ((heard = NextReport(fds[0], value))) reported = std::max(reported, value);
        if (heard) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        ASSERT_TRUE(heard) << "the writer went silent for 30 s";

        while (::read(fds[0], &value, sizeof value) == sizeof value) reported = std::max(reported, value);
        ::close(fds[0]);

        if (!fs::exists(file)) {
            ASSERT_EQ(reported, 0) << "a save had returned but there is no file";
            continue;
        }
        auto doc = nlohmann::json::parse(ReadFile(file), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "file does not parse";
        ASSERT_EQ(doc["version"], 1);
        const auto& values = doc.at("values");
        ASSERT_TRUE(values.is_object());
        const int32_t counter = values.at("counter").at("v").get<int32_t>();
        EXPECT_EQ(values.at("text").at("v"), TextFor(counter));
        EXPECT_EQ(values.at("half").at("v").get<double>(), static_cast<double>(static_cast<float>(counter) * 0.5f));
        EXPECT_EQ(values.at("key" + std::to_string(counter % 17)).at("v"), counter);
        ASSERT_GE(counter, reported) << "a returned save was lost";
        ASSERT_GE(counter, onDisk) << "the file went backwards";
        onDisk = counter;
    }
    EXPECT_GT(onDisk, 0) << "no writer got as far as one save";
    RecordProperty("lastCounterOnDisk", onDisk);

    // The store reads what was last saved and never found anything to move aside.
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("counter"), onDisk);
    PlayerPrefs::Close();
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

// Two copies of the game on one folder (the game itself refuses the second; the store must still
// cope): each save goes through a temporary file of its own, so an outside reader only ever finds
// one writer's whole document.
TEST(PlayerPrefsCrash, TwoWritersOnOneFolderNeverShowAReaderAPartialFile) {
    PlayerPrefs::Close();
    char tmpl[] = "/tmp/prefs-two-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string file = dir + "/" + PlayerPrefs::kFileName;
    struct RemoveOnExit {
        std::string path;
        ~RemoveOnExit() { fs::remove_all(path); }
    } cleanup{dir};

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            ::close(fds[0]);
            PlayerPrefs::Open(dir);
            for (int32_t counter = 1 + w * 1000000;; ++counter) {
                PlayerPrefs::SetInt("counter", counter);
                PlayerPrefs::SetString("text", TextFor(counter));
                const uint64_t before = PlayerPrefs::WriteCount();
                PlayerPrefs::Save();
                // A save that failed is reported as its counter negated.
                int32_t report = PlayerPrefs::WriteCount() == before + 1 ? counter : -counter;
                if (::write(fds[1], &report, sizeof report) != sizeof report) ::_exit(3);
            }
        }
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    int reads = 0, saves[2] = {0, 0}, failed = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until && (reads < 300 || saves[0] < 20 || saves[1] < 20)) {
        for (int32_t v; ::read(fds[0], &v, sizeof v) == sizeof v;) v < 0 ? ++failed : ++saves[v > 1000000 ? 1 : 0];
        std::string text = ReadFile(file);
        if (text.empty()) continue;
        ++reads;
        auto doc = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "read " << reads << " found a partial file";
        const int32_t counter = doc["values"]["counter"]["v"].get<int32_t>();
        ASSERT_EQ(doc["values"]["text"]["v"], TextFor(counter));
    }
    for (pid_t pid : writers) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ::close(fds[0]);
    EXPECT_EQ(failed, 0) << "saves failed: one writer took the other's temporary file";
    EXPECT_GT(saves[0], 0);
    EXPECT_GT(saves[1], 0);
    EXPECT_GT(reads, 0);
}

}  // namespace
