#pragma once
// The star rating prompt over the level-complete screen: lights the stars chosen, reports the
// rating, and for four stars or more shows the review object (which asks the store for its
// review dialog). The answer is remembered either way.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class RateUsHandler : public Component {
public:
    static void Register();

    std::vector<Ref<GameObject>> AllStars;
    Ref<GameObject> RatePannel;
    Ref<GameObject> Hand;
    Ref<GameObject> ReviewObject;
    Ref<GameObject> levelCompleteStars;

    void OnEnable() override;
    void OnDisable() override;

    void FillImage(float fillAmount);
    void RateUs();
    void LetterClick();
    // Closes the prompt without an answer, so it may ask again another time.
    void Later();
    // "RateUs_Stars_4" for a fill of 0.8.
    static std::string StarsEventName(float fillAmount);
};
