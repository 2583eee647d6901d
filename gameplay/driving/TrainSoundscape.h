#pragma once
// What a moving train sounds like beyond its engine band: the engine loop's pitch and volume
// follow the speed, the wheels knock on every rail joint (a pair, one per bogie) at a rhythm the
// speed sets, the wind rises with the square of the speed, and the brakes squeal while they are
// held on a moving train. The sound player's engine band (idle, slow, fast) still picks the clip.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioClip;
class AudioSource;
class TrainManager;

class TrainSoundscape : public Component {
public:
    static void Register();

    Ref<TrainManager> train;  // found from the level controller at start when not set
    Ref<AudioSource> wheels;  // the rail joints' knocks, as one-shots
    Ref<AudioSource> wind;    // a loop
    Ref<AudioSource> squeal;  // a loop
    AudioClip* clack = nullptr;
    float fullSpeed = 60.0f;
    float railLength = 12.5f;  // between joints
    float bogieGap = 2.4f;     // the second knock of a pair, this far on
    float enginePitchLow = 0.85f, enginePitchHigh = 1.3f;
    float engineVolumeLow = 0.55f;

    int joints = 0;  // knocks sounded so far

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    float nextKnock_ = 0.0f;  // distance driven at which the next knock sounds
    bool secondOfPair_ = false;
};
