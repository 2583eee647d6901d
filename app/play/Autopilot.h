#pragma once
// Drives the chosen train through the cab's public handlers only, as a careful player would: keeps
// the read-out under the limit, slows for boards and hurdles, takes every branch it is offered,
// waits at red stop lines, answers the tutorial prompts, reads and closes the mission statement and
// creeps into the station to stop.
#include <string_view>

#include "engine/core/Object.h"

class GameHandler;
class GameObject;
class LevelManger;
class TrainManager;
struct Vector3;

class Autopilot {
public:
    void Drive();  // once per frame, before the components update

private:
    // Distance to the nearest active zone with this tag ahead of the train (along its heading), or -1.
    float Ahead(std::string_view tag, GameObject** zone = nullptr) const;
    void AnswerPrompts(GameHandler* cab);
    void DismissStatement();
    void SetThrottle(GameHandler* cab, float value);
    void Brake(GameHandler* cab, bool on);

    TrainManager* train_ = nullptr;
    bool braking_ = false;
    bool stopped_ = false;
    bool sawBay_ = false;
    Ref<GameObject> bay_;  // the loading bay ahead, until it is done
    float promptBrakeUntil_ = -1.0f;
    float statementSince_ = -1.0f;
};
