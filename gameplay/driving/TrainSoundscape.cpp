/*
 * Shapes the train's sound each frame from one figure, its speed as a share of fullSpeed held
 * between 0 and 1. Update applies it to the sound player's shared engine channel, to the wind and
 * squeal loops and to the loudness of the knocks, whose timing comes from the distance driven
 * instead. LevelManger picks the engine clip, and OnDisable hands the channel back.
 */
#include "gameplay/driving/TrainSoundscape.h"

#include <cmath>

#include "common/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainManager.h"

namespace {
constexpr float kSqueakFrom = 1.0f;  // below this the brakes hold the train without a sound

// Called every frame, so Play is skipped while the loop is already running. Near zero volume the
// source is stopped rather than left playing unheard.
void Loop(AudioSource* s, float volume) {
    if (!s) return;
    s->volume = volume;
    if (volume > 0.001f && !s->isPlaying() && s->clip && s->gameObject->activeInHierarchy() && s->enabled()) s->Play();
    if (volume <= 0.001f && s->isPlaying()) s->Stop();
}
}  // namespace

void TrainSoundscape::Register() {
    ComponentRegistry::Register<TrainSoundscape>("TrainSoundscape")
        .Field("train", &TrainSoundscape::train)
        .Field("wheels", &TrainSoundscape::wheels)
        .Field("wind", &TrainSoundscape::wind)
        .Field("squeal", &TrainSoundscape::squeal)
        .Field("clack", &TrainSoundscape::clack)
        .Field("fullSpeed", &TrainSoundscape::fullSpeed)
        .Field("railLength", &TrainSoundscape::railLength)
        .Field("bogieGap", &TrainSoundscape::bogieGap)
        .Field("enginePitchLow", &TrainSoundscape::enginePitchLow)
        .Field("enginePitchHigh", &TrainSoundscape::enginePitchHigh)
        .Field("engineVolumeLow", &TrainSoundscape::engineVolumeLow);
}

// The lookup happens only here, so without a train set in the scene, LevelManger must have chosen
// one first.
void TrainSoundscape::Start() {
    if (!train && LevelManger::instance && LevelManger::instance->selectPlayer)
        train = LevelManger::instance->selectPlayer->GetComponent<TrainManager>();
    if (train) nextKnock_ = train->DistanceDriven() + railLength;
}

void TrainSoundscape::Update() {
    TrainManager* t = train.get();
    // A frozen game (prompt, screen, pause) is silent but for its own sounds.
    bool running = t && Time::timeScale > 0.0f && t->gameObject->activeInHierarchy();
    float speed = running ? std::fabs(t->Speed) : 0.0f;
    // fullSpeed is a divisor and has to stay above zero.
    float level = Mathf::Clamp01(speed / fullSpeed);

    if (SoundManager* sound = SoundManager::Instance)
        if (AudioSource* engine = sound->secondChannel()) {
            // At speed 30 of 60 the level is 0.5, which gives pitch 1.075 and volume 0.775 with
            // the default settings.
            engine->pitch = enginePitchLow + (enginePitchHigh - enginePitchLow) * level;
            engine->volume = engineVolumeLow + (1.0f - engineVolumeLow) * level;
        }
    Loop(wind.get(), 0.6f * level * level);
    Loop(squeal.get(), running && t->HandBrakedown && speed > kSqueakFrom ? 0.25f + 0.45f * level : 0.0f);

    if (!running) return;
    // One knock a frame at most: past a joint or two in one frame still sounds as one.
    float driven = t->DistanceDriven();
    if (driven < nextKnock_) return;
    if (wheels && clack) wheels->PlayOneShot(clack, 0.35f + 0.5f * level);
    ++joints;
    secondOfPair_ = !secondOfPair_;
    // With the defaults, knocks fall at 12.5, 14.9, 25.0 and 27.4 units after the start: gaps of
    // 2.4 and 10.1 in turn, adding up to one rail.
    nextKnock_ += secondOfPair_ ? bogieGap : railLength - bogieGap;
    // After a long jump the next knock is set from the present position, so missed joints do not
    // sound one after another in the following frames.
    if (nextKnock_ < driven) nextKnock_ = driven + (secondOfPair_ ? bogieGap : railLength - bogieGap);
}

void TrainSoundscape::OnDisable() {
    // The sound player outlives the level: its engine channel goes back to plain.
    if (SoundManager* sound = SoundManager::Instance)
        if (AudioSource* engine = sound->secondChannel()) engine->pitch = 1.0f, engine->volume = 1.0f;
    // Update no longer runs to fade these loops, so they are stopped here.
    if (wind) wind->Stop();
    if (squeal) squeal->Stop();
}
