/*
 * Runs the rating prompt from enabling to answer. OnEnable closes it at once if an answer is
 * stored; otherwise FillImage takes the chosen fill, reports it and stores the answer, while Later
 * closes the panel and stores nothing.
 */
#include "menus/RateUsHandler.h"

#include <cstdio>

#include "analytics/firebasecall.h"
#include "common/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/ComponentRegistry.h"
#include "progress/PrefsManager.h"

void RateUsHandler::Register() {
    ComponentRegistry::Register<RateUsHandler>("RateUsHandler")
        .Field("AllStars", &RateUsHandler::AllStars)
        .Field("RatePannel", &RateUsHandler::RatePannel)
        .Field("Hand", &RateUsHandler::Hand)
        .Field("ReviewObject", &RateUsHandler::ReviewObject)
        .Field("levelCompleteStars", &RateUsHandler::levelCompleteStars)
        .Method("FillImage", &RateUsHandler::FillImage)
        .Method("RateUs", &RateUsHandler::RateUs)
        .Method("LetterClick", &RateUsHandler::LetterClick)
        .Method("Later", &RateUsHandler::Later);
}

// "%g" drops trailing zeros, so whole stars give a plain number and a fill of 0.5 gives
// "RateUs_Stars_2.5".
std::string RateUsHandler::StarsEventName(float fillAmount) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(fillAmount * 5.0f));
    return std::string("RateUs_Stars_") + buf;
}

namespace {
// Without an analytics instance the event is dropped and the prompt carries on.
void Send(const std::string& name) {
    if (firebasecall* f = firebasecall::Instance) f->Event(name);
}
}  // namespace

void RateUsHandler::OnEnable() {
    // A player who answered once is not asked again (read without writing the key, as GetRateUs would).
    if (PlayerPrefs::GetInt(PrefsManager::rateUsValue, 0) == 1) {
        if (RatePannel) RatePannel->SetActive(false);
        if (Hand) Hand->SetActive(false);
        // Leaving here keeps levelCompleteStars visible, as no prompt covers them.
        return;
    }
    // The level-complete stars would show through the prompt.
    if (levelCompleteStars) levelCompleteStars->SetActive(false);
}

// Gives back the stars that OnEnable hid.
void RateUsHandler::OnDisable() {
    if (levelCompleteStars) levelCompleteStars->SetActive(true);
}

// The fill is a fraction of five stars, and star i lights when i is below fill times 5: 0.4 gives
// 2, so stars 0 and 1 light. Exactly 0.8, four stars, already takes the review branch. Both
// branches store the answer.
void RateUsHandler::FillImage(float fillAmount) {
    const float lit = fillAmount * 5.0f;
    for (size_t i = 0; i < AllStars.size(); ++i)
        if (AllStars[i]) AllStars[i]->SetActive(static_cast<float>(i) < lit);
    Send(StarsEventName(fillAmount));
    if (fillAmount >= 0.8f) {
        if (ReviewObject) ReviewObject->SetActive(true);
        PrefsManager::SetRateUs(1);
        Send("RateUs_Pannel_Opened");
    } else {
        SoundManager::ClickSound();
        PrefsManager::SetRateUs(1);
    }
    if (RatePannel) RatePannel->SetActive(false);
    if (Hand) Hand->SetActive(false);
}

// Stores the answer but leaves the panel and the hand as they are, unlike FillImage and Later.
void RateUsHandler::RateUs() {
    SoundManager::ClickSound();
    PrefsManager::SetRateUs(1);
}

void RateUsHandler::LetterClick() { RateUs(); }

void RateUsHandler::Later() {
    SoundManager::ClickSound();
    if (RatePannel) RatePannel->SetActive(false);
    if (Hand) Hand->SetActive(false);
}
