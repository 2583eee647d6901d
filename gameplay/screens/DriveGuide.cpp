/*
 * Measures, on each update, how far the selected player's train is from the tagged zones in front
 * of it and turns the results into three HUD texts. Ahead does the measuring and keeps no state,
 * so PromptAnswer calls it too, to find the junction in front. Update reaches the train through
 * LevelManger and does nothing without one. The station distance found first feeds both the
 * distance line and the stop hint, while the flashing warning depends on the read-out's colour and
 * a private timer.
 */
#include "gameplay/screens/DriveGuide.h"

#include <cmath>
#include <string>

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SplineMover.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/triggers/ChangeSpeedLimit.h"
#include "gameplay/triggers/TriggerObject.h"

namespace {
constexpr float kStopSpeed = 5.0f;  // the station stop's rule, as the dispatcher applies it
constexpr float kLookAhead = 600.0f;
constexpr float kOffLine = 30.0f;  // farther to the side: another line's zone

// Distances start at the first car's front axis; with no cars, an empty first entry or no axis,
// the train's own transform stands in.
Transform* FrontOf(TrainManager* t) {
    if (!t->Cars.empty() && t->Cars.front() && t->Cars.front()->FrontAxis) return t->Cars.front()->FrontAxis->transform;
    return t->transform;
}

std::string Whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
}  // namespace

void DriveGuide::Register() {
    ComponentRegistry::Register<DriveGuide>("DriveGuide")
        .Field("aheadText", &DriveGuide::aheadText)
        .Field("stopText", &DriveGuide::stopText)
        .Field("overText", &DriveGuide::overText)
        .Field("introCards", &DriveGuide::introCards)
        .Field("stopHintWithin", &DriveGuide::stopHintWithin);
}

// Splits the offset to a zone into a part along the front's heading and a part to the side. A zone
// 300 ahead and 40 aside is dropped because 40 exceeds kOffLine; at 20 aside it counts as 300. The
// heading is a straight line, so on a bend the result is not the length of track left.
float DriveGuide::Ahead(TrainManager* train, std::string_view tag, GameObject** zone) {
    Transform* front = FrontOf(train);
    Vector3 at = front->position(), heading = front->forward();
    float best = -1;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) {
        Vector3 d = go->transform->position() - at;
        float along = Vector3::Dot(d, heading);
        if (along < 0 || along > kLookAhead || (d - heading * along).magnitude() > kOffLine) continue;
        // A negative best means nothing found yet. Without a match `zone` is left untouched, so
        // callers set it to null beforehand.
        if (best < 0 || along < best) {
            best = along;
            if (zone) *zone = go;
        }
    }
    return best;
}

void DriveGuide::Update() {
    LevelManger* lm = LevelManger::instance;
    TrainManager* train = lm && lm->selectPlayer ? lm->selectPlayer->GetComponent<TrainManager>() : nullptr;
    if (!train) return;
    auto* trigger = train->GetComponent<TriggerObject>();
    // IsOnce is still set while the level is undecided; once it clears, the three texts go blank
    // or hidden.
    const bool running = trigger && trigger->IsOnce;  // no ending yet

    float station = Ahead(train, Tags::Finish);
    if (aheadText) {
        std::string line;
        if (running && station >= 0) line += "STATION " + Whole(station);
        GameObject* board = nullptr;
        float boardAt = Ahead(train, Tags::SpeedLimit, &board);
        // The pointer, not boardAt, tells whether a board was found, so a distance of -1 is not
        // printed.
        if (board)
            if (auto* b = board->GetComponent<ChangeSpeedLimit>())
                line += (line.empty() ? "" : "    ") + std::string("LIMIT ") + std::to_string(b->limit) + " IN " +
                        Whole(boardAt);
        float signal = Ahead(train, Tags::SignalEnd);
        if (signal >= 0) line += (line.empty() ? "" : "    ") + std::string("SIGNAL ") + Whole(signal);
        float hurdle = Ahead(train, Tags::Hardel);
        if (hurdle >= 0) line += (line.empty() ? "" : "    ") + std::string("HURDLE ") + Whole(hurdle);
        bool intro = false;
        if (introCards)
            for (Transform* card : introCards->transform->children()) intro = intro || card->gameObject->activeSelf();
        // One active intro card is enough to blank the whole line.
        aheadText->text = running && !intro ? line : "";
        aheadText->gameObject->SetActive(!aheadText->text.empty());  // its dark strip goes with it
    }

    // The test for station >= 0 matters: Ahead returns -1 for no station, which would otherwise
    // pass as nearer than stopHintWithin.
    if (stopText) {
        // From the brake board on: what the stop needs, in the read-out's own numbers.
        bool near = running && station >= 0 && station < stopHintWithin;
        stopText->gameObject->SetActive(near);
        if (near) {
            bool slowEnough = train->Speed < kStopSpeed;
            stopText->text = slowEnough
                                 ? "BELOW 5: READY TO STOP"
                                 : "BRAKE! BELOW 5 TO STOP (NOW " + std::to_string(lm->ReadOut(train->Speed)) + ")";
            stopText->color = slowEnough ? Color(0.4f, 1.0f, 0.4f, 1.0f) : Color(1.0f, 0.7f, 0.2f, 1.0f);
        }
    }

    if (overText) {
        // Flashes twice a second of real time, so it flashes in a frozen game too.
        bool over = running && lm->text_CurrentSpeed && lm->text_CurrentSpeed->color.g < 0.5f;
        // Over-speed is read from the speed text's colour, green below 0.5, so recolouring that
        // text changes this warning. The timer restarts at 0 when the train is back within the
        // limit, which makes the next warning begin visible.
        flash_ = over ? flash_ + Time::unscaledDeltaTime : 0.0f;
        // Visible for the first 0.3 s of each 0.5 s: at 0.7 the remainder is 0.2 and the text
        // shows, at 0.9 it is 0.4 and the text hides.
        overText->gameObject->SetActive(over && std::fmod(flash_, 0.5f) < 0.3f);
    }
}
