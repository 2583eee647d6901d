#pragma once
// Drives the chosen train through the cab's public handlers only, as a careful player would: keeps
// the read-out under the limit, slows for boards and hurdles, takes the way at each junction that
// is not closed, waits at red stop lines, answers the tutorial prompts, reads and closes the mission
// statement and creeps into the station to stop.
#include <string_view>

#include "engine/core/Object.h"

class GameHandler;
class GameObject;
class LevelManger;
class TrackChanger;
class TrainManager;
struct Vector3;

class Button;

class Autopilot {
public:
    // The hands the autopilot drives with. By default they call the cab's handlers and press the
    // statement's OK; a test gives hands that turn each decision into key or pad events instead.
    class Hands {
    public:
        virtual ~Hands() = default;
        virtual void Throttle(GameHandler* cab, float value);  // each frame it is not braking
        virtual void Brake(GameHandler* cab, bool on);         // on a change
        virtual void Arrow(GameHandler* cab, int arrow);       // -1 left, 1 right
        virtual void Camera(GameHandler* cab);
        virtual void Horn(GameHandler* cab);
        virtual void Ok(Button* ok);  // the mission statement's
    };
    Hands* hands = nullptr;  // not owned; none: the cab's handlers

    void Drive();  // once per frame, before the components update

    // The arrow (-1 left, 1 right) a careful driver presses at this junction zone: the one that
    // takes the branch, unless a fail zone ("Failed") stands on the branch, then the other.
    static int SafeArrow(const TrackChanger& changer);

    // The share of the limit it drives at: 1 for the careful player, less for a dawdler.
    float pace = 1.0f;

private:
    // Distance to the nearest active zone with this tag ahead of the train (along its heading), or -1.
    float Ahead(std::string_view tag, GameObject** zone = nullptr) const;
    void AnswerPrompts(GameHandler* cab);
    void DismissStatement();
    void SetThrottle(GameHandler* cab, float value);
    void Press(GameHandler* cab, int arrow);
    void Brake(GameHandler* cab, bool on);
    Hands& InUse();

    TrainManager* train_ = nullptr;
    bool braking_ = false;
    bool stopped_ = false;
    bool sawBay_ = false;
    Ref<GameObject> bay_;       // the loading bay ahead, until it is done
    Ref<GameObject> junction_;  // the junction zone last decided, and its safe arrow
    int arrow_ = 0;
    float promptBrakeUntil_ = -1.0f;
    float statementSince_ = -1.0f;
};
