// The writer of scripts/kill-writer: saves the preference store of a folder over and over and
// acknowledges each save on stdout ("<counter>\n") only once Save has returned, so the counter is
// on disk. Every save holds a counter, a text derived from it (long, and of varying length, so a
// torn write cannot pass for a whole one) and a float; half the saves go through EndFrame and the
// writer thread, half through Save.
//   prefs_writer FOLDER
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
std::string TextFor(int counter) {
    std::string s = "counter=" + std::to_string(counter) + ";";
    size_t length = 1000 + static_cast<size_t>(counter) * 7919 % 60000;
    while (s.size() < length) s += std::to_string(counter) + ",";
    return s;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_writer FOLDER\n");
        return 2;
    }
    PlayerPrefs::Open(argv[1]);
    int counter = PlayerPrefs::GetInt("counter");
    for (;;) {
        ++counter;
        PlayerPrefs::SetInt("counter", counter);
        PlayerPrefs::SetString("text", TextFor(counter));
        PlayerPrefs::SetFloat("half", static_cast<float>(counter) * 0.5f);
        PlayerPrefs::SetInt("key" + std::to_string(counter % 17), counter);
        const uint64_t before = PlayerPrefs::WriteCount();
        if (counter % 2) {
            PlayerPrefs::Save();
        } else {
            PlayerPrefs::EndFrame();
        }
        // WriteCount waits for the writer thread; a save that failed is not acknowledged.
        if (PlayerPrefs::WriteCount() == before) continue;
        std::string ack = std::to_string(counter) + "\n";
        if (::write(STDOUT_FILENO, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 3;
    }
}
