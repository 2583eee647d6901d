#pragma once
// Captions for the cab's sound effects, so nothing is told by sound alone: while the horn, the
// brakes, a crash or a checkpoint sounds on the sound player's effects channel, a short caption
// ("[HORN]") shows on the HUD, for at least `holdSeconds` of real time. Clicks need none: the
// button shows its press.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioClip;
class Text;

class SoundCaption : public Component {
public:
    static void Register();

    Ref<Text> caption;
    float holdSeconds = 1.5f;

    void Update() override;

    // The caption of a clip of the sound player, or "" for one that needs none.
    static std::string CaptionFor(const AudioClip* clip);

private:
    const AudioClip* last_ = nullptr;
    float lastTime_ = 0;
    float shownUntil_ = -1;
};
