#pragma once
// What a run tells its caller (listed in --help; scripts/play relies on NoDisplay).
enum class ExitCode : int {
    Ok = 0,                 // the run finished; a driven level was completed
    Error = 1,              // a scene or file failed to load, an output could not be written
    Usage = 2,              // a bad flag or control script; nothing ran
    LevelNotCompleted = 3,  // a driven level failed, timed out, or had not ended
    NoDisplay = 4,          // no window could be opened
};
