#pragma once
// The JSON summary of a run: "frames", "game_time", "real_time", "scene", "failed_loads"; a driven
// level adds its own figures (GameSession::AddTo).
#include <nlohmann/json_fwd.hpp>

class SummaryWriter {
public:
    static nlohmann::json Build(int frames);
};
