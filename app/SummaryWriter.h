#pragma once
// The JSON summary of a run: "frames", "game_time", "real_time", "scene", "failed_loads", plus
// whatever contributors add (a level's outcome, coins, ...). A contributor registers once, by name.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

class SummaryWriter {
public:
    using Contributor = std::function<void(nlohmann::json& summary)>;
    static void AddContributor(const std::string& name, Contributor contributor);
    static void RemoveContributor(const std::string& name);

    static nlohmann::json Build(int frames);
    static bool Write(const std::string& path, int frames, std::string& error);
};
