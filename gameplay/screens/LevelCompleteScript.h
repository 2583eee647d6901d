#pragma once
// The bookkeeping of a won level on the level-complete screen: unlocks the next level of the
// chosen level set, reports the completion, shows the time taken, plays the victory music, and
// offers the next level, a replay or the menu. It keeps the level's best time and star rating.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class GameObject;
class Text;

class LevelCompleteScript : public Component {
public:
    static void Register();
    // Set when the player chose replay; read by the level template spawner of the next scene.
    static inline RunStatic<bool> oneTimeInstantiate = false;

    int reward = 0;
    Ref<Text> timetocompleteLevel;
    Ref<GameObject> LOADING;
    Ref<GameObject> nextbutton;
    Ref<GameObject> levelCompleteStars;

    void Start() override;
    void OnEnable() override;

    void NextButtonEvent();
    void ReplayButtonEvent();
    void OnNextClicked();

    // Advances the unlock counter of the level set when the stored level is its newest.
    static void UnlockNextLevel();
    // One star for the win, one for a third of the clock or more left, one for experience earned.
    static int Stars(float secondsLeft, float limit, int experienceEarned);

private:
    void RecordResult(int level);
};
