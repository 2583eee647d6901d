/*
 * Turns the train's contact with tagged zones into game events. OnTriggerEnter looks the zone's
 * tag up in a table and runs its handler; the handlers that can end the level first ask Open(),
 * and clear IsOnce so that a second ending cannot follow. A station is won either by entering
 * slowly enough or by being slowed on entry and then coming to rest inside, a wait that
 * OnTriggerStay and OnTriggerExit settle through slowedAt_. A win runs through StationStop, a loss
 * through a delayed request to the UI manager. Camera changes made by the crash and by the view
 * button both go through PointCamera.
 */
#include "gameplay/triggers/TriggerObject.h"

#include <map>
#include <string>
#include <string_view>

#include "common/Show.h"
#include "common/SoundManager.h"
#include "common/Tags.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/kits/OrbitCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SmoothFollow.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/MDJunctionControl.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/objectives/ObjectiveHandler.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/ChangeHeight.h"
#include "gameplay/triggers/ChangeSpeedLimit.h"
#include "gameplay/triggers/CheckpointController.h"
#include "gameplay/triggers/FailStatement.h"
#include "gameplay/triggers/HardleManger.h"
#include "gameplay/triggers/SignalEnd.h"
#include "gameplay/triggers/SignalManager.h"
#include "gameplay/triggers/StopZone.h"
#include "gameplay/triggers/TimeController.h"
#include "gameplay/triggers/TrackChanger.h"
#include "progress/PrefsManager.h"

namespace {
// The limit is strict on both sides: a station needs less than 5 to be won on entry, a hurdle
// needs more than 5 to wreck the train. At exactly 5 the hurdle does nothing and the station goes
// on to its slowing branch.
constexpr float kStopSpeed = 5.0f;
// Level 20 is still helped; from level 21 on, a station entered too fast neither slows the train
// nor starts the wait for it to rest.
constexpr int kLastSlowedLevel = 20;
constexpr int kCoinValue = 10;
constexpr float kTopDistance = 40.0f, kTopHeight = 70.0f;
constexpr float kViewDistance = 20.0f;
// Scaled by forceValue and applied along each piece's own axes, so pieces that face different ways
// fly apart in different directions.
const Vector3 kCrashPush{-50.0f, 150.0f, 150.0f};
constexpr float kCrashTimeScale = 0.7f;
// The parts of a wreck fall through each other onto the ground: one pile of overlapping boxes
// pushed apart every step would never come to rest.
constexpr int kDebrisLayer = 9;
constexpr float kFailScreenDelay = 2.0f;
// Equal to the sticker's time: StationStop starts both timers together, so the fade comes as the
// sticker goes.
constexpr float kFadeDelay = 7.0f;
constexpr float kStickerSeconds = 7.0f;
constexpr float kCoinEffectSeconds = 1.0f;
constexpr float kCheckpointParticleSeconds = 2.0f;
const char* const kCrashedStatement = "Crashed! \n Drive Carefully!";
const char* const kHurdleStatement = "Use Brakes to stop the train on Station";
const char* const kOvershotStatement = "Overshot the station! \n Brake at the BRAKE board";
// The read-out shows 0 below it: the train stands.
constexpr float kRestSpeed = 0.5f;

// Only asks for the screen. It leaves IsOnce alone, so the zone handlers clear it themselves
// before they call this.
void ShowFailAfter(const char* statement) {
    if (UIManagerObject* ui = UIManagerObject::instance) ui->ShowLevelFailAfter(kFailScreenDelay, statement);
}

// Read again at each use and tested by the callers, because a scene may hold no cab.
GameHandler* Cab() { return GameHandler::Instance; }

// Stops scaled time while the hand is shown. Nothing in this class sets the scale back to 1, so
// whatever closes the hand has to do it.
void ShowPrompt(const Ref<GameObject>& hand) {
    Show(hand, true);
    Time::timeScale = 0.0f;
}
}  // namespace

// slowedAt_ and checkpointListener_ are not registered: they are run-time state, written by the
// trigger and enable callbacks.
void TriggerObject::Register() {
    ComponentRegistry::Register<TriggerObject>("TriggerObject")
        .Field("allCameras", &TriggerObject::allCameras)
        .Field("topCamera", &TriggerObject::topCamera)
        .Field("forceValue", &TriggerObject::forceValue)
        .Field("coinEffect", &TriggerObject::coinEffect)
        .Field("cameraOrbit", &TriggerObject::cameraOrbit)
        .Field("gameplayCanvas", &TriggerObject::gameplayCanvas)
        .Field("fade", &TriggerObject::fade)
        .Field("checkPointPickParticles", &TriggerObject::checkPointPickParticles)
        .Field("levelCompleteSticker", &TriggerObject::levelCompleteSticker)
        .Field("confetti", &TriggerObject::confetti)
        .Field("currentcam", &TriggerObject::currentcam)
        .Field("IsOnce", &TriggerObject::IsOnce)
        .Field("updateHeight", &TriggerObject::updateHeight)
        .Method("OnCheckPointPick", &TriggerObject::OnCheckPointPick)
        .Method("TurnOffCheckpointParticles", &TriggerObject::TurnOffCheckpointParticles)
        .Method("Crashed", &TriggerObject::Crashed)
        .Method("LevelFail", &TriggerObject::LevelFail)
        .Method("PlayFade", &TriggerObject::PlayFade)
        .Method("Fade", &TriggerObject::Fade)
        .Method("ResetTurnArrows", &TriggerObject::ResetTurnArrows)
        .Method("OnLevelCompleteSticker", &TriggerObject::OnLevelCompleteSticker)
        .Method("OffLevelCompleteSticker", &TriggerObject::OffLevelCompleteSticker)
        .Method("TurnOnConfetti", &TriggerObject::TurnOnConfetti)
        .Method("OffCoinEffect", &TriggerObject::OffCoinEffect);
}

void TriggerObject::Start() { Instance = this; }

void TriggerObject::OnDestroy() {
    // Cleared only if it still points here, so an instance that has already taken over in Start is
    // not lost when the old one goes.
    if (Instance == this) Instance = nullptr;
}

// Subscribed only while enabled. The id returned here is what OnDisable needs to remove this
// listener and no other.
void TriggerObject::OnEnable() {
    checkpointListener_ = CheckpointController::onCheckpointTaken.AddListener([this] { OnCheckPointPick(); }, this);
}

void TriggerObject::OnDisable() {
    CheckpointController::onCheckpointTaken.RemoveListener(checkpointListener_);
    checkpointListener_ = 0;
}

void TriggerObject::OnTriggerEnter(Collider& other) {
    GameObject* zone = other.gameObject;
    // The manager is looked for on the train's own object. Without one the speed counts as 0, so a
    // station is won on entry and a hurdle does no harm.
    TrainManager* train = GetComponent<TrainManager>();
    float speed = train ? train->Speed : 0.0f;
    // What each tag does; a zone carries one tag, so one handler at the most runs.
    using Handler = void (*)(TriggerObject & self, GameObject * zone, TrainManager * train, float speed);
    // Built once, at the first contact. The lambdas capture nothing, which lets them convert to
    // plain function pointers; that is why the component, zone, train and speed are passed in. The
    // keys are views, so the tag strings must outlive the table.
    static const std::map<std::string_view, Handler> handlers = {
        {Tags::NormalCamera, [](TriggerObject&, GameObject*, TrainManager*, float) { onNormalCamera.Invoke(); }},
        {Tags::Finish,
         [](TriggerObject& self, GameObject* zone, TrainManager* train, float speed) {
             // Entering at 4 wins at once. Entering at 30 on level 12 drops the speed to 5 and
             // leaves the outcome to the stay and exit callbacks. Entering at 30 on level 21 does
             // nothing here.
             if (self.Open() && speed < kStopSpeed) {
                 self.StationStop(zone);
             } else if (PrefsManager::GetCurrentLevel() <= kLastSlowedLevel && train) {
                 // Too fast: slowed to 5 at once; the train must still come to rest inside the zone.
                 if (train->slider) train->slider->SetValue(0.0f);
                 train->Speed = kStopSpeed;
                 // Remembering the zone is what arms the wait. A level that has already ended
                 // still slows the train but arms nothing.
                 if (self.Open()) self.slowedAt_ = zone;
             }
         }},
        {Tags::Failed,
         [](TriggerObject& self, GameObject*, TrainManager*, float) {
             if (!self.Open()) return;
             // Cleared before the delayed screen is asked for, so another zone touched during the
             // delay finds the level closed.
             self.IsOnce = false;
             if (auto* vehicle = self.GetComponentInParent<VehicleController>()) {
                 self.offAudio(vehicle);
                 vehicle->SetEnabled(false);
             } else {
                 Debug::LogWarning("TriggerObject: no vehicle controller on " + self.gameObject->path() +
                                   " to silence");
             }
             ShowFailAfter(kCrashedStatement);
         }},
        {Tags::Coin,
         [](TriggerObject& self, GameObject* zone, TrainManager*, float) {
             // Hidden first, so the same coin cannot be entered again while its effect plays.
             zone->SetActive(false);
             Show(self.coinEffect, true);
             if (LevelManger* level = LevelManger::instance) level->AddCoins(kCoinValue);
             // The coin level's objective counts its coins as the enemies of a Kill objective.
             if (ObjectiveHandler* objectives = ObjectiveHandler::instance) objectives->EnemyKilled();
             // This adds to the purse the menus show and spend from; the level manager was told of
             // the same 10 coins by its own call.
             PrefsManager::AddCoins(kCoinValue);
             self.Invoke(&TriggerObject::OffCoinEffect, kCoinEffectSeconds);
         }},
        {Tags::Hardel,
         [](TriggerObject& self, GameObject* zone, TrainManager*, float speed) {
             // At 5 the train passes unharmed, at 5.1 it is wrecked. Once the level is closed,
             // further hurdles cannot break the train a second time.
             if (speed <= kStopSpeed || !self.Open()) return;
             self.IsOnce = false;
             self.Crashed();
             // A hurdle that is something else (a roadblock, a buffer stop) says what it was.
             auto* own = zone->GetComponent<FailStatement>();
             ShowFailAfter(own && !own->statement.empty() ? own->statement.c_str() : kHurdleStatement);
         }},
        {Tags::ChangeTrack,
         [](TriggerObject&, GameObject* zone, TrainManager*, float) {
             auto* changer = zone->GetComponent<TrackChanger>();
             if (GameHandler* cab = Cab(); cab && changer) {
                 // The component is read before the zone is destroyed at the end of the handler. A
                 // changer without a junction object clears the cab's junction instead of leaving
                 // the previous one.
                 cab->conjuction = changer->trackChangerObject
                                       ? changer->trackChangerObject->GetComponent<MDJunctionControl>()
                                       : nullptr;
                 cab->junctionValue = changer->junctionValue;
                 // Comes last, once both the junction and its side (-1 left, 1 right) are in the
                 // cab.
                 cab->CheckConjuction();
             }
             Destroy(zone);
         }},
        {Tags::EndTrackChange,
         [](TriggerObject& self, GameObject* zone, TrainManager*, float) {
             // Once the junction zone is passed, the cab must not keep pointing at its control,
             // and the highlighted arrows go out with it.
             if (GameHandler* cab = Cab()) cab->conjuction = nullptr;
             self.ResetTurnArrows();
             Destroy(zone);
         }},
        {Tags::TPointRight,
         [](TriggerObject&, GameObject* zone, TrainManager*, float) {
             if (GameHandler* cab = Cab()) ShowPrompt(cab->hand6);
             // The tutorial and junction zones are destroyed after use, so each prompt comes once
             // per run of the scene.
             Destroy(zone);
         }},
        {Tags::TPoint1,
         [](TriggerObject&, GameObject* zone, TrainManager*, float) {
             if (GameHandler* cab = Cab()) {
                 int level = PrefsManager::GetCurrentLevel();
                 // Levels 3 and 4 show the same hand as the TPointRight zone; the other levels
                 // show hand2.
                 ShowPrompt(level == 3 || level == 4 ? cab->hand6 : cab->hand2);
             }
             Destroy(zone);
         }},
        {Tags::TPoint2,
         [](TriggerObject&, GameObject* zone, TrainManager*, float) {
             if (GameHandler* cab = Cab()) ShowPrompt(cab->hand3);
             Destroy(zone);
         }},
        {Tags::BrakeTrigger,
         [](TriggerObject&, GameObject* zone, TrainManager*, float) {
             if (GameHandler* cab = Cab()) ShowPrompt(cab->hand3New);
             Destroy(zone);
         }},
        {Tags::SpeedLimit,
         [](TriggerObject&, GameObject* zone, TrainManager*, float) {
             // The board stays in the scene, so its limit is applied again at each entry.
             if (auto* board = zone->GetComponent<ChangeSpeedLimit>(); board && LevelManger::instance)
                 LevelManger::instance->ChangeSpeedLimit(board->limit);
         }},
        {Tags::SignalNext,
         [](TriggerObject&, GameObject* zone, TrainManager*, float) {
             if (auto* signal = zone->GetComponent<SignalManager>()) signal->MakeSignalRed();
         }},
        {Tags::MakeSignalGreen,
         [](TriggerObject&, GameObject* zone, TrainManager*, float) {
             // The barrier component sits on the zone itself, so it is called before the zone is
             // destroyed.
             if (auto* barrier = zone->GetComponent<HardleManger>()) barrier->MakeSignalGreen();
             Destroy(zone);
             Debug::Log("Make Signal Green");
         }},
        {Tags::HardleNext,
         [](TriggerObject&, GameObject* zone, TrainManager*, float) {
             // Only the zone's colliders go: its barrier must live on to open by itself 10 s later.
             if (auto* barrier = zone->GetComponent<HardleManger>()) barrier->MakeSignalRed();
             for (Collider* c : zone->GetComponents<Collider>()) Destroy(c);
         }},
        {Tags::SignalEnd,
         [](TriggerObject&, GameObject* zone, TrainManager*, float) {
             if (auto* line = zone->GetComponent<SignalEnd>()) line->SignalBreake();
         }},
        {Tags::ChangeHeight,
         [](TriggerObject& self, GameObject* zone, TrainManager*, float) {
             if (auto* board = zone->GetComponent<ChangeHeight>()) {
                 board->UpdateHeight();
                 // Kept for later PointCamera calls: switching back from the top view then uses
                 // this height instead of the default 5. The distance and height of the current
                 // view are not set here.
                 self.updateHeight = static_cast<float>(board->changeHeight);
             }
         }},
    };
    // A zone whose tag is not in the table, or an object that is no zone at all, is simply
    // ignored.
    auto handler = handlers.find(zone->tag());
    if (handler != handlers.end()) handler->second(*this, zone, train, speed);
}

// Settles the wait armed at the station's entry. A train slowed to 5 and braked to 0.4 wins here;
// at 0.6 it is still rolling and the wait goes on.
void TriggerObject::OnTriggerStay(Collider& other) {
    if (!slowedAt_ || other.gameObject != slowedAt_.get() || !Open()) return;
    auto* train = GetComponent<TrainManager>();
    if (train && train->Speed < kRestSpeed) {
        // Forgotten before the win is played, so a later exit from this zone is not taken for an
        // overshoot.
        slowedAt_ = nullptr;
        StationStop(other.gameObject);
    }
}

// Only the zone that armed the wait counts, so leaving a station that was never armed, as after a
// fast entry on level 21, is no failure.
void TriggerObject::OnTriggerExit(Collider& other) {
    if (!slowedAt_ || other.gameObject != slowedAt_.get()) return;
    // Dropped even when the level has meanwhile ended, so no stale zone is left to match.
    slowedAt_ = nullptr;
    if (!Open()) return;
    // Told at once: the train cannot come back to the platform.
    IsOnce = false;
    if (UIManagerObject* ui = UIManagerObject::instance) ui->ShowLevelFailAfter(0.0f, kOvershotStatement);
}

bool TriggerObject::Open() const {
    // Without a UI manager the answer rests on IsOnce alone.
    UIManagerObject* ui = UIManagerObject::instance;
    return IsOnce && !(ui && ui->LevelEnded());
}

// Plays the win. Callers must have checked Open() first, since nothing here tests it; IsOnce is
// cleared on the way so that the zones met afterwards cannot turn the win into a loss.
void TriggerObject::StationStop(GameObject* zone) {
    OnLevelCompleteSticker();
    if (auto* stop = zone->GetComponent<StopZone>(); stop && stop->arrival) {
        stop->arrival->SetActive(true);
    } else {
        Debug::LogWarning("TriggerObject: the stop zone " + zone->path() + " has no arrival object");
    }
    IsOnce = false;

    // The camera passes from following to circling. Both components steer the same object, so the
    // follow is switched off once the orbit has its target. An OrbitCamera already on the camera
    // is reused rather than doubled.
    if (SmoothFollow* follow = FollowCamera(); follow && follow->enabled()) {
        auto* orbit = follow->GetComponent<OrbitCamera>();
        if (!orbit) orbit = follow->gameObject->AddComponent<OrbitCamera>();
        orbit->target = cameraOrbit ? cameraOrbit->transform : nullptr;
        orbit->SetEnabled(true);
        follow->SetEnabled(false);
    }
    // The countdown must stop, or it could run out and fail a level that is already won.
    if (auto* timer = FindObjectOfType<TimeController>()) timer->SetEnabled(false);
    Show(gameplayCanvas, false);
    PlayFade(kFadeDelay);
    if (LevelManger* level = LevelManger::instance) level->CallLevelComplete();
}

// Only the show of the crash: slow motion, wreck, view, sound and vibration. It does not close the
// level or ask for the fail screen; the hurdle handler does both around this call.
void TriggerObject::Crashed() {
    Time::timeScale = kCrashTimeScale;
    BreakApart();
    if (!topCamera) Debug::LogWarning("TriggerObject: " + gameObject->path() + " has no top camera view");
    // With no top camera the view passed is null: PointCamera then keeps the current target and
    // only sets the normal distance and height.
    PointCamera(FollowCamera(), topCamera.get());
    if (SoundManager* sound = SoundManager::Instance) sound->PlayOneShotSounds(sound->trainCrush);
    Handheld::Vibrate();  // felt as well as heard and seen
}

// Works in two passes: first a list of the drawn parts with their bounds, then for each one a
// body, a box, release from the train and a push.
void TriggerObject::BreakApart() {
    Physics::IgnoreLayerCollision(kDebrisLayer, kDebrisLayer);
    // Collected first: detaching parts changes the hierarchy being walked. Each drawn part, a shape
    // or a model, becomes a loose piece boxed by what it draws.
    struct Part {
        GameObject* piece;
        Vector3 size, center;
    };
    std::vector<Part> parts;
    for (ShapeRenderer* s : gameObject->GetComponentsInChildren<ShapeRenderer>())
        parts.push_back({s->gameObject, s->size, s->center});
    for (MeshRenderer* m : gameObject->GetComponentsInChildren<MeshRenderer>())
        parts.push_back({m->gameObject, m->size(), m->center()});
    for (const Part& part : parts) {
        GameObject* piece = part.piece;
        // A part that already has a body keeps it, and only the settings that matter for falling
        // are changed.
        auto* body = piece->GetComponent<Rigidbody>();
        if (!body) body = piece->AddComponent<Rigidbody>();
        // A kinematic body does not answer to forces, so this has to be off before the push.
        body->isKinematic = false;
        body->useGravity = true;
        bool hasSolidBox = false;
        // A trigger box does not stop anything, so a part that has only trigger boxes still gets a
        // solid one; otherwise it would fall through the ground.
        for (BoxCollider* box : piece->GetComponents<BoxCollider>()) hasSolidBox = hasSolidBox || !box->isTrigger;
        if (!hasSolidBox) {
            auto* box = piece->AddComponent<BoxCollider>();
            box->size = part.size;
            box->center = part.center;
        }
        // The second argument keeps the world pose, so the piece starts from where it was on the
        // train instead of jumping.
        piece->transform->SetParent(nullptr, true);
        piece->layer = kDebrisLayer;
        // With forceValue 2 the push is (-100, 300, 300) in the piece's own axes.
        body->AddRelativeForce(kCrashPush * forceValue);
    }
}

// Asks for the crash fail screen without wrecking the train, and leaves IsOnce as it is.
void TriggerObject::LevelFail() {
    Debug::Log("Level failed");
    ShowFailAfter(kCrashedStatement);
}

void TriggerObject::PlayFade(float time) { Invoke(&TriggerObject::Fade, time); }

void TriggerObject::Fade() { Show(fade, true); }

// Goes back to the first view but changes only the target; distance and height stay as they were,
// unlike in ChangeCamera. The index is reset even without a camera, so the next ChangeCamera
// starts from view 0.
void TriggerObject::CameraUpdate(SmoothFollow* follow) {
    currentcam = 0;
    if (follow && !allCameras.empty() && allCameras[0]) follow->target = allCameras[0]->transform;
}

void TriggerObject::ChangeCamera(SmoothFollow* follow) {
    // With no views, the index below would read past the end of the list.
    if (allCameras.empty()) return;
    // With three views the index runs 0, 1, 2, 0: at 2 the next would be 3, which is not below the
    // size, so it wraps.
    currentcam = currentcam + 1 >= static_cast<int>(allCameras.size()) ? 0 : currentcam + 1;
    PointCamera(follow, allCameras[currentcam].get());
}

void TriggerObject::PointCamera(SmoothFollow* follow, GameObject* view) {
    if (!follow) return;
    if (view) follow->target = view->transform;
    // The null test matters when topCamera is unset: a null view would otherwise equal it and get
    // the top view's distances.
    if (view && view == topCamera.get()) {
        follow->distance = kTopDistance;
        follow->height = kTopHeight;
    } else {
        follow->distance = kViewDistance;
        follow->height = updateHeight;
    }
}

// The cab's own camera comes first, then the follow component on the level's main camera. The
// result may be null; StationStop and PointCamera both test for it.
SmoothFollow* TriggerObject::FollowCamera() const {
    if (GameHandler* cab = Cab(); cab && cab->followCamera) return cab->followCamera;
    LevelManger* level = LevelManger::instance;
    return level && level->mainCamera ? level->mainCamera->GetComponent<SmoothFollow>() : nullptr;
}

void TriggerObject::ResetTurnArrows() {
    if (GameHandler* cab = Cab()) cab->TurnOffArrowHighlight();
}

// Runs through the checkpoint listener added in OnEnable; the particles are hidden again after 2
// seconds.
void TriggerObject::OnCheckPointPick() {
    Show(checkPointPickParticles, true);
    Invoke(&TriggerObject::TurnOffCheckpointParticles, kCheckpointParticleSeconds);
}

void TriggerObject::TurnOffCheckpointParticles() { Show(checkPointPickParticles, false); }

void TriggerObject::OnLevelCompleteSticker() {
    Show(levelCompleteSticker, true);
    Invoke(&TriggerObject::OffLevelCompleteSticker, kStickerSeconds);
}

void TriggerObject::OffLevelCompleteSticker() { Show(levelCompleteSticker, false); }

void TriggerObject::TurnOnConfetti() {
    if (!confetti) return;
    // Released from its parent with its world pose kept, so it stays where it was set off instead
    // of travelling with the train.
    confetti->transform->SetParent(nullptr, true);
    confetti->SetActive(true);
}

void TriggerObject::OffCoinEffect() { Show(coinEffect, false); }

// The vehicle must not be null; the Failed handler tests it first. That handler also calls this
// before it disables the controller.
void TriggerObject::offAudio(VehicleController* vehicle) {
    std::vector<AudioSource*> sources = vehicle->AudioSources();
    Debug::Log("Audio source length " + std::to_string(sources.size()));
    for (AudioSource* s : sources) s->volume = 0.0f;
    vehicle->audioMode = VehicleController::AudioMode::Off;
}
