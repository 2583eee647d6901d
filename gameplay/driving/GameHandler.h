#pragma once
// The driver's cab: throttle, brake, horn, camera, junction arrows and the tutorial prompts.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"
#include "engine/ui/Sprite.h"

class GameObject;
class Image;
class MDJunctionControl;
class Slider;
class SmoothFollow;

class GameHandler : public Component {
public:
    static void Register();
    static inline SceneInstance<GameHandler> Instance;

    Ref<MDJunctionControl> conjuction;
    int junctionValue = 0;
    Ref<SmoothFollow> followCamera;
    Ref<GameObject> selectedPlayer;
    Ref<Slider> sliderSpeed;
    Ref<Slider> ConjuctionSlider;
    Ref<GameObject> hand1, hand2, hand3, hand4, hand5, hand6, hand3New;
    Ref<Image> leftButton, rightButton;
    Sprite leftButtonHighlighted, rightButtonHighlighted;
    Sprite leftButtonUnHighlighted, rightButtonUnHighlighted;
    float turnValue = 0.0f;
    bool isLeftHighlighted = false;
    bool isRightHighlighted = false;
    bool isplaybreakeSound = false;

    void Start() override;
    void OnDestroy() override;

    // Controls.
    void UpdateSliderValue(Slider* slider);
    // As bound to the throttle's change event: the slider is sliderSpeed.
    void UpdateSliderValue(float value);
    void breakeDown();
    void breakeUp();
    void PlayTrainHorn();
    void ChangeCamera();
    void OnLeftArrowPressed();
    void OnRightArrowPressed();
    void ChangeConjuction(Slider* slider);
    // As bound to the junction slider's change event: the slider is ConjuctionSlider.
    void ChangeConjuction(float value);

    // Called by the track triggers.
    void CheckConjuction();
    void TurnOffArrowHighlight();

    // Delayed-call targets.
    void OffHand1();
    void OffHand2();
    void OffHand3();
    void ActiveHand();
    void Make4Disable();
    void ActiveHand5();
    void Hand5Disable();
    void OffHand3New();
    void MakeItFalse();

    class TrainManager* train() const;

private:
    void ArrowChoice(float v);
    void ChangeConjunctionArrows(float choice);
    static bool Showing(const Ref<GameObject>& o);
};
