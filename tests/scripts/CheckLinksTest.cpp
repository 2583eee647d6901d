/*
 * Runs the link checker script as a separate process on small source trees and compares its exit
 * code and printed text with what each case expects. A case is a map from path to file text; the
 * test adds the build file and a few headers, CheckTree writes the tree and starts the script, and
 * the output comes back for a text search. One test covers the engine's folders, the other the
 * game's folders and the direction between them. Python 3 has to be on the path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/Harness.h"

namespace {

// Runs scripts/check_links.py on a small tree of its own; the exit code and what it printed.
int CheckTree(const std::string& root, const std::map<std::string, std::string>& files, std::string& out) {
    // Deletes whatever is at root, so it must be a scratch folder. This keeps files of the case
    // before from being checked again.
    std::filesystem::remove_all(root);
    for (const auto& [path, text] : files) {
        // The stream below does not create folders, so engine/ui has to exist before
        // engine/ui/Button.cpp can be written.
        std::filesystem::create_directories(std::filesystem::path(root + "/" + path).parent_path());
        std::ofstream(root + "/" + path) << text;
    }
    // The single quotes keep paths with spaces in one piece, but neither path may hold a single
    // quote itself. Error output is joined to normal output, so the caller can search both.
    std::string cmd = "python3 '" JX_SOURCE_DIR "/scripts/check_links.py' '" + root + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    out.clear();
    char line[512];
    while (p && std::fgets(line, sizeof line, p)) out += line;
    // The pipe is read to its end before it is closed, so the script cannot block on a full pipe.
    // If it could not be opened, the status of -1 does not count as a normal exit and the result
    // is -1.
    int status = p ? pclose(p) : -1;
    // A script ended by a signal also gives -1, and a shell that finds no python3 gives 127. No
    // case expects either, so they cannot pass for a finding.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(CheckLinks, EngineFoldersLinkWhatTheyIncludeAndNothingAbove) {
    Harness h;
    // Each line gives a target, its folder and what it links: input stands on core, and ui on
    // both. The list of engine_ui runs over two lines, so the script has to read up to the closing
    // bracket.
    const std::string cmake =
        "jx_library(engine_core engine/core Threads::Threads)\n"
        "jx_library(engine_input engine/input engine_core)\n"
        "jx_library(engine_ui engine/ui engine_core\n           engine_input)\n";
    // The text in says may stand anywhere in the output. The case with a folder missing from its
    // list also includes a JSON library that is not linked, and looks only for the finding about
    // engine_ui.
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        int code;
        const char* says;
    } cases[] = {
        {"complete",
         {{"engine/ui/Button.cpp", "#include \"engine/ui/Button.h\"\n#include \"engine/input/Input.h\"\n"},
          {"engine/input/Input.h", "#include \"engine/core/Object.h\"\n"}},
         0,
         ""},
        {"a folder missing from its list",
         {{"engine/input/Input.cpp", "#include <nlohmann/json.hpp>\n#include \"engine/ui/Rect.h\"\n"}},
         1,
         "engine/input: links no engine_ui (engine/input/Input.cpp includes it)"},
        {"an external library",
         {{"engine/input/Input.cpp", "#include <nlohmann/json.hpp>\n"}},
         1,
         "engine/input: links no nlohmann_json::nlohmann_json"},
        {"core reaching up",
         {{"engine/core/Log.cpp", "#include \"engine/input/KeyCode.h\"\n"}},
         1,
         "engine/core/Log.cpp includes engine/input/KeyCode.h: engine/core depends on the standard library only"},
        {"the game inside the engine",
         {{"engine/ui/Text.h", "#include \"gameplay/Tags.h\"\n"}},
         1,
         "engine/ui/Text.h includes gameplay/Tags.h: the engine knows nothing of the game"},
        {"a folder without a library", {{"engine/audio/Clip.h", "#pragma once\n"}}, 1, "engine/audio: no jx_library"},
    };
    // Taken by reference and not const, because the common files are added to the case's own map.
    for (auto& c : cases) {
        c.files["CMakeLists.txt"] = cmake;
        // Includes a standard header, so each case also shows that engine/core may use the
        // standard library.
        c.files["engine/core/Object.h"] = "#pragma once\n#include <cstdint>\n";
        std::string out;
        EXPECT_EQ(CheckTree(h.dataDir + "/tree", c.files, out), c.code) << c.name << "\n" << out;
        // The exit code alone could come from a different finding; the text shows that the
        // intended rule was the one that failed.
        EXPECT_NE(out.find(c.says), std::string::npos) << c.name << "\n" << out;
    }
}

// The game folders' link lists are their direction: an include of a folder not linked, or two
// folders linking each other, fails.
TEST(CheckLinks, GameFoldersIncludeOnlyWhatLiesBelowThem) {
    Harness h;
    // The game folders link the name engine, which has no line of its own here; the first case
    // expects it to cover an include from engine/core.
    const std::string oneWay =
        "jx_library(engine_core engine/core Threads::Threads)\n"
        "jx_library(game_progress progress engine)\n"
        "jx_library(game_menus menus engine game_progress)\n";
    // Both includes of the cycle case are covered by a link, so no missing link can be reported
    // and only the circle itself can make it fail.
    const std::string cycle =
        "jx_library(engine_core engine/core Threads::Threads)\n"
        "jx_library(game_progress progress engine game_menus)\n"
        "jx_library(game_menus menus engine game_progress)\n";
    struct Case {
        const char* name;
        std::string cmake;
        std::map<std::string, std::string> files;
        int code;
        const char* says;
    } cases[] = {
        {"one way",
         oneWay,
         {{"menus/Store.cpp", "#include \"progress/Prefs.h\"\n#include \"engine/core/Object.h\"\n"}},
         0,
         ""},
        {"an include against the direction",
         oneWay,
         {{"progress/Prefs.cpp", "#include \"menus/Store.h\"\n"}},
         1,
         "progress: links no game_menus (progress/Prefs.cpp includes it)"},
        {"a cycle",
         cycle,
         {{"progress/Prefs.cpp", "#include \"menus/Store.h\"\n"},
          {"menus/Store.cpp", "#include \"progress/Prefs.h\"\n"}},
         1,
         "game folders in a cycle: menus -> progress -> menus"},
        {"the app inside the game",
         oneWay,
         {{"menus/Store.h", "#include \"app/runner/Runner.h\"\n"}},
         1,
         "menus/Store.h includes app/runner/Runner.h: the game knows nothing of the app or the tests"},
        {"a folder without a library", oneWay, {{"ads/Banner.h", "#pragma once\n"}}, 1, "ads: no jx_library"},
    };
    for (auto& c : cases) {
        c.files["CMakeLists.txt"] = c.cmake;
        for (const char* header : {"engine/core/Object.h", "progress/Prefs.h", "menus/Store.h"})
            c.files.emplace(header, "#pragma once\n");
        std::string out;
        EXPECT_EQ(CheckTree(h.dataDir + "/tree", c.files, out), c.code) << c.name << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.name << "\n" << out;
    }
}
