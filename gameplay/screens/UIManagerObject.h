#pragma once
// The screens over the driving view: controls, mission statement, pause, level complete, level
// fail, time up. Every ending of a level goes through here: it schedules the ending screen,
// freezes or resumes the game through the time scale, switches the music, reports the level's
// start, completion or failure, and leads back to the menu or into a replay.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class GameObject;
class Text;
enum class ProgressionStatus;

class UIManagerObject : public Component {
public:
    static void Register();
    static inline SceneInstance<UIManagerObject> instance;

    Ref<GameObject> rcc_canvas;
    Ref<GameObject> ObjectivePanel;
    Ref<Text> objectiveText;
    Ref<GameObject> pauseMenu;
    Ref<GameObject> levelCompleteMenu;
    Ref<GameObject> levelFailMenu;
    Ref<Text> LevelfailSetment;
    Ref<GameObject> timeupsDialog;
    Ref<GameObject> ContinuePannel;
    Ref<GameObject> Loading;
    Ref<GameObject> fade;
    Ref<GameObject> levelCompleteStars;
    std::string statment;
    int currLevel = 0;
    std::vector<std::string> ObjectiveText = DefaultObjectiveText();

    static std::vector<std::string> DefaultObjectiveText();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Called by other components.
    void ShowLevelCompleteAfter(float time);
    void ShowLevelFailAfter(float time, const std::string& LevelFailStatment);
    void ShowTimeUpAfter(float time);
    // A level ends once: the first ending asked for (won, lost or timed out) holds, and any later
    // one is refused. The coin run's continue (Reset) opens it again.
    bool LevelEnded() const { return ending_ != Ending::None; }
    bool LevelWonEnding() const { return ending_ == Ending::Won; }

    // Bound to the scene's controls.
    void ShowPauseMenu();
    void HidePauseMenu();
    void RedirectHome();
    void RedirectToHome();
    void ReplayButtonEvent();
    void ShowStatment();
    void DisableObjectivePanel();
    void ShowDialog(const std::string& objectiveStatment);
    void ShowContinue();
    void HideContinue();
    void Reset();
    void HideLevelComplete();
    void ShowGamePlay();
    void HideGamePlay();

    // Delayed steps.
    void ShowLevelComplete();
    void LevelFail();
    void ShowTimeUps();
    void ChangeTimeScale();

private:
    enum class Ending { None, Won, Lost };
    Ending ending_ = Ending::None;
    // False (and says why in the log) when the level has ended already.
    bool TakeEnding(Ending ending, const std::string& what);
    void Unfreeze();
    void ReportProgression(ProgressionStatus status, const std::string& what);
    void ClickSound();
};
