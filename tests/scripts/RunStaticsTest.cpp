// Class-wide state of the game lasts one run: every static the game's folders keep is a RunStatic
// or a SceneInstance, which Engine::Reset puts back when the next run (or test) starts, unless it
// is listed here with the reason it may last the whole process. A new plain static fails here
// instead of leaking from one run into the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(RunStatics, EveryStaticOfTheGameIsPutBackWhenARunStarts) {
    const std::map<std::string, std::string> lasting = {
        {"analytics/Data.h grants", "set once, when the classes that pay a reward register"},
        {"promo/SinglePromoWidget.cpp engine", "the random source of a card's pick"},
    };
    // A static data member or variable: no parenthesis before its initialiser or the end.
    const std::regex data(R"(^\s*static\s+(inline\s+)?([^=;{(]*[\s*&])(\w+)\s*(=|;|\{))");
    std::string found;
    for (const char* folder : {"common", "progress", "net", "analytics", "promo", "menus", "ads", "gameplay"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(JX_SOURCE_DIR) / folder)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line, rel = fs::relative(entry.path(), JX_SOURCE_DIR).string();
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, data)) continue;
                std::string type = m[2].str();
                if (type.starts_with("const ") || type.starts_with("constexpr ") || type.starts_with("RunStatic<") ||
                    type.starts_with("SceneInstance<"))
                    continue;
                if (!lasting.count(rel + " " + m[3].str())) found += rel + ":" + std::to_string(n) + ": " + line + "\n";
            }
        }
    }
    EXPECT_EQ(found, "") << "make these RunStatic or SceneInstance (engine/core/RunStatic.h)";
}
