#pragma once
// The JSON summary of a run: "frames", "game_time", "real_time", "scene", "failed_loads", "ads" (each ad
// shown: format, network, placement, creative) and "rewards" (each granted placement code); a driven
// level adds its own figures (GameSession::AddTo).
#include <nlohmann/json_fwd.hpp>

class SummaryWriter {
public:
    static nlohmann::json Build(int frames);
};
