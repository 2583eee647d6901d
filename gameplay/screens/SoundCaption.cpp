/*
 * Turns the clip playing on the effects channel into a few words on the HUD. Update compares the
 * clip and its playback time with those stored on the previous run, asks CaptionFor for words only
 * when a sound has just begun, and then sets a deadline in unscaled time. That deadline alone
 * decides whether the text object is active.
 */
#include "gameplay/screens/SoundCaption.h"

#include "common/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"

void SoundCaption::Register() {
    ComponentRegistry::Register<SoundCaption>("SoundCaption")
        .Field("caption", &SoundCaption::caption)
        .Field("holdSeconds", &SoundCaption::holdSeconds);
}

std::string SoundCaption::CaptionFor(const AudioClip* clip) {
    SoundManager* sound = SoundManager::Instance;
    if (!sound || !clip) return "";
    if (clip == sound->TrainHorn) return "[HORN]";
    if (clip == sound->trainBreake) return "[BRAKES]";
    if (clip == sound->trainCrush) return "[CRASH]";
    if (clip == sound->checkpointSound) return "[CHECKPOINT]";
    return "";
}

void SoundCaption::Update() {
    if (!caption) return;
    SoundManager* sound = SoundManager::Instance;
    AudioSource* fx = sound ? sound->effectsChannel() : nullptr;
    if (fx && fx->isPlaying()) {
        // A new sound: another clip, or the same one started again.
        bool started = fx->clip != last_ || fx->time() < lastTime_;
        // Stored after the comparison above, which needs the previous values: the same clip at 0.1
        // s after 0.9 s counts as a restart, while a rising time does not.
        last_ = fx->clip;
        lastTime_ = fx->time();
        if (std::string words = started ? CaptionFor(fx->clip) : ""; !words.empty()) {
            if (caption->text != words) Debug::Log("Caption: " + words);
            caption->text = words;
            // With the default hold, a sound that starts at 10 s keeps its words until 11.5 s,
            // even while time is frozen.
            shownUntil_ = Time::unscaledTime + holdSeconds;
        }
    } else {
        // Silence forgets the clip, so playing the same one again counts as a new sound.
        last_ = nullptr;
        lastTime_ = 0;
    }
    bool show = Time::unscaledTime < shownUntil_;
    if (caption->gameObject->activeSelf() != show) caption->gameObject->SetActive(show);
    if (!show) caption->text.clear();
}
