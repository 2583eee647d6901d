/*
 * Gathers a run's figures from the engine's and the game's static state into one JSON object; only
 * the frame count is passed in.
 */
#include "app/runner/SummaryWriter.h"

#include <nlohmann/json.hpp>

#include "analytics/Data.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdStage.h"

nlohmann::json SummaryWriter::Build(int frames) {
    // Starting from array() makes a run without ads give [] instead of null.
    nlohmann::json ads = nlohmann::json::array();
    for (const AdShown& a : AdStage::History())
        ads.push_back({{"format", ToString(a.kind)},
                       {"network", a.network},
                       {"placement", a.placement},
                       {"creative", a.creative},
                       {"real_time", a.realTime}});
    return {{"frames", frames},
            {"game_time", Time::time},
            {"real_time", Time::unscaledTime},
            {"scene", SceneManager::ActiveSceneName()},
            {"failed_loads", SceneManager::failedLoads},
            {"ads", ads},
            {"rewards", Data::granted}};
}
