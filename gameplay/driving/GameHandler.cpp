/*
 * Passes the cab's controls on to the chosen train, its cameras, the sounds and the junction, and
 * steps through the tutorial hands as each control is used. Start publishes Instance and copies
 * the player from LevelManger, so the level controller must have chosen one before then. An arrow
 * press only stores a choice in `turnValue`; CheckConjuction applies it to the junction later.
 * Delayed steps run through Invoke, and a hand reacts to a control only while it is showing.
 */
#include "gameplay/driving/GameHandler.h"

#include "common/Show.h"
#include "common/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SmoothFollow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/MDJunctionControl.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/triggers/TriggerObject.h"
#include "progress/PrefsManager.h"

// The casts pick the float overloads of the two overloaded slider handlers, since a bare name
// would be ambiguous.
void GameHandler::Register() {
    ComponentRegistry::Register<GameHandler>("GameHandler")
        .Field("conjuction", &GameHandler::conjuction)
        .Field("junctionValue", &GameHandler::junctionValue)
        .Field("followCamera", &GameHandler::followCamera)
        .Field("selectedPlayer", &GameHandler::selectedPlayer)
        .Field("sliderSpeed", &GameHandler::sliderSpeed)
        .Field("ConjuctionSlider", &GameHandler::ConjuctionSlider)
        .Field("hand1", &GameHandler::hand1)
        .Field("hand2", &GameHandler::hand2)
        .Field("hand3", &GameHandler::hand3)
        .Field("hand4", &GameHandler::hand4)
        .Field("hand5", &GameHandler::hand5)
        .Field("hand6", &GameHandler::hand6)
        .Field("hand3New", &GameHandler::hand3New)
        .Field("leftButton", &GameHandler::leftButton)
        .Field("rightButton", &GameHandler::rightButton)
        .Field("leftButtonHighlighted", &GameHandler::leftButtonHighlighted)
        .Field("rightButtonHighlighted", &GameHandler::rightButtonHighlighted)
        .Field("leftButtonUnHighlighted", &GameHandler::leftButtonUnHighlighted)
        .Field("rightButtonUnHighlighted", &GameHandler::rightButtonUnHighlighted)
        .Field("turnValue", &GameHandler::turnValue)
        .Field("isLeftHighlighted", &GameHandler::isLeftHighlighted)
        .Field("isRightHighlighted", &GameHandler::isRightHighlighted)
        .Field("isplaybreakeSound", &GameHandler::isplaybreakeSound)
        .Method("UpdateSliderValue", static_cast<void (GameHandler::*)(float)>(&GameHandler::UpdateSliderValue))
        .Method("breakeDown", &GameHandler::breakeDown)
        .Method("breakeUp", &GameHandler::breakeUp)
        .Method("PlayTrainHorn", &GameHandler::PlayTrainHorn)
        .Method("ChangeCamera", &GameHandler::ChangeCamera)
        .Method("OnLeftArrowPressed", &GameHandler::OnLeftArrowPressed)
        .Method("OnRightArrowPressed", &GameHandler::OnRightArrowPressed)
        .Method("ChangeConjuction", static_cast<void (GameHandler::*)(float)>(&GameHandler::ChangeConjuction))
        .Method("CheckConjuction", &GameHandler::CheckConjuction)
        .Method("TurnOffArrowHighlight", &GameHandler::TurnOffArrowHighlight);
}

void GameHandler::Start() {
    Instance = this;
    // Copied once: a player chosen after this point is not picked up here.
    if (LevelManger::instance) selectedPlayer = LevelManger::instance->selectPlayer;
    if (selectedPlayer)
        if (auto* trigger = selectedPlayer->GetComponent<TriggerObject>()) trigger->CameraUpdate(followCamera);
    if (PrefsManager::GetCurrentLevel() == 1) Show(hand1, true);
}

void GameHandler::OnDestroy() {
    // The test keeps an old handler, destroyed after a newer one has started, from clearing the
    // newer one's Instance.
    if (Instance == this) Instance = nullptr;
}

// Null when there is no player or it has no TrainManager, so callers test the result before using
// it.
TrainManager* GameHandler::train() const {
    return selectedPlayer ? selectedPlayer->GetComponent<TrainManager>() : nullptr;
}

bool GameHandler::Showing(const Ref<GameObject>& o) { return o && o->activeSelf(); }

void GameHandler::UpdateSliderValue(Slider* slider) {
    if (TrainManager* t = train()) t->SliderValue(slider);
    if (Showing(hand1)) Invoke(&GameHandler::OffHand1, 2.0f);
}

// The event's float is ignored; the slider itself is handed on, because SliderValue takes the
// control.
void GameHandler::UpdateSliderValue(float) { UpdateSliderValue(sliderSpeed.get()); }

void GameHandler::breakeDown() {
    if (TrainManager* t = train()) t->HandBrakeDown();
    SoundManager* sound = SoundManager::Instance;
    if (!isplaybreakeSound) {
        // One brake squeal per second, however often the brake is pressed.
        if (sound) sound->PlayOneShotSounds(sound->trainBreake);
        isplaybreakeSound = true;
        // Half volume applies to the whole effects channel, not just the squeal, until MakeItFalse
        // runs a second later.
        if (AudioSource* fx = sound ? sound->effectsChannel() : nullptr) fx->volume = 0.5f;
        Invoke(&GameHandler::MakeItFalse, 1.0f);
    }
    if (Showing(hand3)) {
        // Game speed goes back to normal before the hand's removal is timed, so play resumes on
        // the press itself.
        Time::timeScale = 1.0f;
        Invoke(&GameHandler::OffHand3, 1.0f);
    }
    if (Showing(hand3New)) {
        Time::timeScale = 1.0f;
        Invoke(&GameHandler::OffHand3New, 1.0f);
    }
}

void GameHandler::breakeUp() {
    if (TrainManager* t = train()) t->HandBrakeUp();
}

// Ends the one-second squeal lock and sets the channel to full volume, whatever it was before the
// brake.
void GameHandler::MakeItFalse() {
    isplaybreakeSound = false;
    if (SoundManager::Instance)
        if (AudioSource* fx = SoundManager::Instance->effectsChannel()) fx->volume = 1.0f;
}

void GameHandler::PlayTrainHorn() {
    if (SoundManager::Instance) SoundManager::Instance->PlayTrainhornOnGamePlay();
    if (Showing(hand5)) Invoke(&GameHandler::Hand5Disable, 1.0f);
}

void GameHandler::ChangeCamera() {
    if (selectedPlayer)
        if (auto* trigger = selectedPlayer->GetComponent<TriggerObject>()) trigger->ChangeCamera(followCamera);
    if (Showing(hand4)) Invoke(&GameHandler::Make4Disable, 1.5f);
}

void GameHandler::OnLeftArrowPressed() { ArrowChoice(-1.0f); }
void GameHandler::OnRightArrowPressed() { ArrowChoice(1.0f); }

// Serves both arrows, with -1 for left and 1 for right; the references select which flags and
// images count as pressed and other. Pressing left gives -1, and pressing it again gives 0 and
// unlights it. Pressing right instead gives 1 and moves the highlight across.
void GameHandler::ArrowChoice(float v) {
    bool left = v < 0;
    bool& pressedLit = left ? isLeftHighlighted : isRightHighlighted;
    bool& otherLit = left ? isRightHighlighted : isLeftHighlighted;
    Image* pressed = left ? leftButton.get() : rightButton.get();
    Image* other = left ? rightButton.get() : leftButton.get();
    // While a turn hand is showing, a press always selects and never toggles off, so the tutorial
    // cannot end with no choice made.
    bool prompt = Showing(hand2) || Showing(hand6);
    if (!pressedLit || prompt) {
        if (pressed) pressed->sprite = left ? leftButtonHighlighted : rightButtonHighlighted;
        if (other) other->sprite = left ? rightButtonUnHighlighted : leftButtonUnHighlighted;
        turnValue = v;
        pressedLit = true;
        otherLit = false;
    } else {
        if (pressed) pressed->sprite = left ? leftButtonUnHighlighted : rightButtonUnHighlighted;
        turnValue = 0.0f;
        pressedLit = false;
    }
    if (prompt) {
        Time::timeScale = 1.0f;
        Invoke(&GameHandler::OffHand2, 1.0f);
    }
    // The choice lapses 30 s after the last press.
    CancelInvoke(&GameHandler::TurnOffArrowHighlight);
    // Without the cancel above, an earlier press would cut a newer one short: after presses at 0 s
    // and 20 s the choice would lapse at 30 s instead of 50 s.
    Invoke(&GameHandler::TurnOffArrowHighlight, 30.0f);
}

void GameHandler::CheckConjuction() { ChangeConjunctionArrows(turnValue); }

// Equality is tested first, then any other non-zero choice turns the junction off. With
// `junctionValue` 1, a choice of 1 sets UseJunction, -1 clears it and 0 leaves it as it was. The
// comparison is exact, so a slider at 0.5 counts as a different choice.
void GameHandler::ChangeConjunctionArrows(float choice) {
    if (!conjuction) return;
    if (choice == static_cast<float>(junctionValue))
        conjuction->UseJunction = true;
    else if (choice != 0.0f)
        conjuction->UseJunction = false;
}

// Unlike the arrows, the slider acts on the junction at once and leaves `turnValue` alone.
void GameHandler::ChangeConjuction(Slider* slider) {
    if (slider) ChangeConjunctionArrows(slider->value());
    if (Showing(hand2)) {
        Time::timeScale = 1.0f;
        Invoke(&GameHandler::OffHand2, 1.0f);
    }
}

void GameHandler::ChangeConjuction(float) { ChangeConjuction(ConjuctionSlider.get()); }

// Clears the sprites, flags and value together, so the arrows never show a choice that
// CheckConjuction would not use.
void GameHandler::TurnOffArrowHighlight() {
    if (leftButton) leftButton->sprite = leftButtonUnHighlighted;
    if (rightButton) rightButton->sprite = rightButtonUnHighlighted;
    isLeftHighlighted = isRightHighlighted = false;
    turnValue = 0.0f;
}

void GameHandler::OffHand1() { Show(hand1, false); }

// Closes both turn hands, whichever was showing, and clears the arrows 3 s later. An arrow pressed
// at 0 s closes the hand at 1 s and goes dark at 4 s unless another press cancels that.
void GameHandler::OffHand2() {
    Show(hand2, false);
    Show(hand6, false);
    Invoke(&GameHandler::TurnOffArrowHighlight, 3.0f);
}

// Starts the chain of later hands: braking at 0 s hides hand3 at 1 s and shows hand4 at 3 s.
void GameHandler::OffHand3() {
    Show(hand3, false);
    Invoke(&GameHandler::ActiveHand, 2.0f);
}

void GameHandler::ActiveHand() { Show(hand4, true); }

void GameHandler::Make4Disable() {
    Show(hand4, false);
    Invoke(&GameHandler::ActiveHand5, 2.0f);
}

void GameHandler::ActiveHand5() { Show(hand5, true); }
void GameHandler::Hand5Disable() { Show(hand5, false); }
// Unlike OffHand3, this one brings up no further hand.
void GameHandler::OffHand3New() { Show(hand3New, false); }
