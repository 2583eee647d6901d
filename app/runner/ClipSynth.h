#pragma once
// The game's sounds, synthesised in code and registered in the clip registry by name:
//   effects: "click", "horn", "horn_short", "brake", "crash", "coin", "checkpoint"
//   engine loops: "engine_idle", "engine_slow", "engine_fast"
//   music: "menu_music", "gameplay_music" (loops), "level_complete", "level_fail"
// Loops are whole numbers of cycles long, so they repeat without a click.
#include <string>
#include <vector>

class ClipSynth {
public:
    static constexpr int kRate = 22050;
    // Every clip with its length, still without samples: all a run needs that nobody listens to.
    static void RegisterAll();
    // The samples of every clip, made once; the mixer asks for them, so only a window (or a test
    // that mixes) pays for them.
    static void SynthesiseAll();
    static std::vector<std::string> Names();
    // One clip's samples (empty for an unknown name).
    static std::vector<float> Make(const std::string& name);
};
