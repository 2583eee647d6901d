#include "app/runner/SummaryWriter.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

nlohmann::json SummaryWriter::Build(int frames) {
    return {{"frames", frames},
            {"game_time", Time::time},
            {"real_time", Time::unscaledTime},
            {"scene", SceneManager::ActiveSceneName()},
            {"failed_loads", SceneManager::failedLoads}};
}
