#pragma once
// One run of the game from a plan, the same for every front end: Start, then Step once per frame
// until Over, then Finish. The headless loop is RunHeadless; the window and the screenshot loops
// are the desktop front end's, around the same calls.
#include <memory>
#include <string>

#include "app/play/InputFeed.h"
#include "app/runner/DataFolderLock.h"
#include "app/runner/ExitCode.h"

class FlowWatcher;
class GameSession;
class InputRecording;
struct RunPlan;

class GameRun {
public:
    explicit GameRun(const RunPlan& plan);  // the plan outlives the run
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // A clean engine; the data folder (locked against a second copy) with the log file, the preference store and the
    // analytics journal in it; settings; every system and component; the scene loader with the build list; the
    // session's level and driver; then the start scene (none for the render test). False when any of it failed
    // (logged): the run goes straight to Finish.
    bool Start();
    // One frame of realDeltaTime seconds.
    void Step(float realDeltaTime);
    // Fixed frames off-screen (headless, a screenshot) run far faster than real time: before each,
    // network transfers in flight (the promotion widgets' loopback downloads) get up to 2 s from
    // their start to land, so a run shows what a player would see once they arrived, and a stuck
    // transfer holds it once, not every frame.
    void AwaitNetwork() const;
    // Quit was asked for (the session does once a level's outcome has settled) or the plan's
    // frames have run.
    bool Over() const;
    // Quit callbacks and flushes, the dumps and the summary, then the engine's scenes and the
    // preference store close and the data folder is let go. The run's exit code.
    ExitCode Finish();

    // Start, frames of the plan's fixed frame time until Over, Finish.
    ExitCode RunHeadless();

    const RunPlan& plan() const { return plan_; }
    int frames() const { return frames_; }
    // Where the front end feeds the player's input (recorded as the run goes).
    InputFeed& input() { return input_; }
    // A replay: the recording drives, live input is not taken.
    bool replaying() const;
    // The drive so far into <data folder>/replays/ (the Keep replay button); the file's path, or
    // empty with error.
    std::string KeepReplay(std::string& error) const;
    // The frames a drive is kept in memory for that button when no --record asked for it: about
    // 9 MB, an hour at 60 frames a second. A longer run lets it go rather than grow without end.
    static inline size_t keptFrameLimit = 216000;

private:
    bool Prepare();
    bool LoadStartScene();

    const RunPlan& plan_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<FlowWatcher> flow_;
    std::unique_ptr<InputRecording> recording_;
    InputFeed input_;
    std::string folder_;
    DataFolderLock lock_;
    bool prepared_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool recordingDropped_ = false;
    int frames_ = 0;
    uint32_t seed_ = 0;  // the run's random seed, in the summary and the recording
};
