#pragma once
// A driven level: stores the planned level, mode and train, then joins the frame loop for the run.
// Before the components update, the control script runs what is due and the autopilot drives;
// after each frame the outcome is followed, the run ends once it has settled, and a timeline line
// is printed at the end of each second of game time.
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "app/play/Autopilot.h"
#include "app/play/ControlScript.h"
#include "app/play/OutcomeWatcher.h"
#include "engine/core/Engine.h"

struct PlayPlan;

class GameSession : public EngineSystem {
public:
    explicit GameSession(const PlayPlan& plan);
    ~GameSession() override;  // leaves the frame loop
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // With the preference store open and before the start scene loads.
    void Begin();
    // The driving figures of the summary.
    void AddTo(nlohmann::json& summary) const;
    // The level was won (in a run through the menus: any level was).
    bool levelPlayed() const { return watching_ || levelsLeft_ > 0; }
    bool completed() const { return outcome_.outcome() == "complete" || levelsCompleted_ > 0; }

    void BeginFrame() override;
    void EndFrame() override;
    void Reset() override;

private:
    const PlayPlan& plan_;
    std::optional<ControlScript> script_;
    Autopilot pilot_;
    OutcomeWatcher outcome_;
    int lastSecond_ = -1;
    int levelsCompleted_ = 0;  // levels won and left
    int levelsLeft_ = 0;
    bool watching_ = false;
    bool joined_ = false;
};
