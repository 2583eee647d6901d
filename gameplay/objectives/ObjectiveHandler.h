#pragma once
// Runs a level's objectives in order: shows each objective's objects, fades a banner between two
// objectives (switching them at its peak), and asks for the level-complete screen after the last.
// Kill objectives advance by themselves once their last enemy is reported killed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"
#include "gameplay/objectives/Level.h"

class GameObject;
class Image;
class Text;

class ObjectiveHandler : public Component {
public:
    static void Register();
    static inline SceneInstance<ObjectiveHandler> instance;

    std::vector<Level> AllObjectives;  // index = level number - 1; entry 19 also serves the coin mode
    Ref<Image> toFade;
    Ref<Text> lastcheckpointtext;
    int Progress = 0;
    int Enemies = 0;
    int currentLevel = 0;
    bool Started = false;
    bool fading = false;
    bool fadeIn = false;
    bool fadeOut = false;
    Ref<GameObject> selectedPlayer;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitObjeiveMech();
    void Progressed();
    void EnemyKilled();
    void checklastobjective(const std::string& text);
    void settextontext(const std::string& settext);

    // Delayed steps.
    void RefreshSelectedPlayer();
    void ShowMessage();
    void HideMessage();

    // Objective i of the current level, or null.
    const Objective* ObjectiveAt(int i) const;
    int ObjectiveCount() const;

private:
    void Advance();
    void SwitchObjectives();
    void ShowObjects(const Objective* o);
};
