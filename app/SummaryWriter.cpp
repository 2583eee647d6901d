/*
 * Builds the run's summary from a few engine figures, then passes the same JSON object to each
 * registered contributor in name order.
 */
#include "app/SummaryWriter.h"

#include <map>
#include <nlohmann/json.hpp>

#include "app/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {
// A function-local static is constructed on first use, so contributors can register at any point
// of start-up.
std::map<std::string, SummaryWriter::Contributor>& Contributors() {
    static std::map<std::string, SummaryWriter::Contributor> c;
    return c;
}
}  // namespace

void SummaryWriter::AddContributor(const std::string& name, Contributor contributor) {
    // Registering a name again replaces the earlier contributor.
    Contributors()[name] = std::move(contributor);
}

void SummaryWriter::RemoveContributor(const std::string& name) { Contributors().erase(name); }

nlohmann::json SummaryWriter::Build(int frames) {
    nlohmann::json s = {{"frames", frames},
                        {"game_time", Time::time},
                        {"real_time", Time::unscaledTime},
                        {"scene", SceneManager::ActiveSceneName()},
                        {"failed_loads", SceneManager::failedLoads}};
    for (const auto& [name, c] : Contributors()) {
        // A contributor that throws a standard exception is logged and the others still run. Keys
        // it wrote before throwing stay in the summary.
        try {
            c(s);
        } catch (const std::exception& e) {
            Debug::LogError("Summary: " + name + " failed: " + e.what());
        }
    }
    return s;
}

bool SummaryWriter::Write(const std::string& path, int frames, std::string& error) {
    return JsonFile::Write(path, Build(frames), error);
}
