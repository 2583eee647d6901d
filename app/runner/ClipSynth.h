#pragma once
// The game's sounds, synthesised in code at start-up and registered in the clip registry by name:
//   effects: "click", "horn", "horn_short", "brake", "crash", "coin", "checkpoint"
//   engine loops: "engine_idle", "engine_slow", "engine_fast"
//   music: "menu_music", "gameplay_music" (loops), "level_complete", "level_fail"
// Loops are whole numbers of cycles long, so they repeat without a click.
#include <string>
#include <vector>

class ClipSynth {
public:
    static constexpr int kRate = 22050;
    static void RegisterAll();
    static std::vector<std::string> Names();
    // One clip's samples (empty for an unknown name).
    static std::vector<float> Make(const std::string& name);
};
