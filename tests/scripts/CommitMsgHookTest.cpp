#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/Harness.h"

namespace {

// Runs scripts/hooks/commit-msg on a message as git would; true when the hook accepts it.
bool Accepts(const Harness& h, const std::string& message) {
    std::string file = h.dataDir + "/COMMIT_EDITMSG";
    std::ofstream(file, std::ios::binary) << message;
    std::string cmd = "bash '" JX_SOURCE_DIR "/scripts/hooks/commit-msg' '" + file + "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST(CommitMsgHook, KeepsSubjectsShortAndTheBodyApart) {
    Harness h;
    struct Case {
        std::string message;
        bool accepted;
    };
    const Case cases[] = {
        {"Short subject\n\nThe body may run as long as it likes: " + Repeat("detail ", 40) + "\n", true},
        {Repeat("x", 72) + "\n", true},
        {Repeat("x", 73) + "\n", false},
        {Repeat("x", 73), false},  // no final newline
        // Characters, not bytes: 72 accented letters are 144 bytes.
        {Repeat("\xC3\xA9", 72) + "\n", true},
        // A subject wrapped onto a second line would read as one long subject.
        {"First half of a subject\nthat carries on here\n", false},
        // What git strips does not count.
        {"\n\n# " + Repeat("comment ", 20) + "\nShort subject\n", true},
        {"Short subject\n# " + Repeat("comment ", 20) + "\n\nBody\n", true},
        {"Short subject\n\n# ------------------------ >8 ------------------------\n" + Repeat("diff ", 30) + "\n",
         true},
        {"Short subject\r\n\r\nBody\r\n", true},
        // Folded away by the rebase that uses it.
        {"fixup! " + Repeat("x", 72) + "\n", true},
        {"", true},  // git refuses an empty message itself
    };
    for (const Case& c : cases) EXPECT_EQ(Accepts(h, c.message), c.accepted) << c.message;
}
