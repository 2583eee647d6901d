/*
 * Steps through the objectives of one level, with Progress as the index of the current one. Start
 * picks the level, but nothing is shown until InitObjeiveMech is called. Progressed, or the last
 * EnemyKilled, leads to Advance, which either asks for the completion screen or starts the banner
 * fade that Update carries on. The objects are switched in the middle of that fade, so Progress
 * runs ahead of what the scene shows for a moment. A separate pair of methods shows timed
 * messages.
 */
#include "gameplay/objectives/ObjectiveHandler.h"

#include "common/Show.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/screens/UIManagerObject.h"
#include "progress/Modes.h"
#include "progress/PrefsManager.h"

namespace {
// An index, not a level number: it picks the twentieth entry of AllObjectives.
constexpr int kCoinModeIndex = 19;
constexpr float kPeakAlpha = 0.4f;
constexpr float kCompleteDelay = 2.5f;
}  // namespace

void ObjectiveHandler::Register() {
    ComponentRegistry::Enum<ObjectiveTypes>(
        "ObjectiveTypes",
        {{"Secure", ObjectiveTypes::Secure}, {"Kill", ObjectiveTypes::Kill}, {"Rescue", ObjectiveTypes::Rescue}});
    ComponentRegistry::Register<ObjectiveHandler>("ObjectiveHandler")
        .Field("AllObjectives", &ObjectiveHandler::AllObjectives)
        .Field("toFade", &ObjectiveHandler::toFade)
        .Field("lastcheckpointtext", &ObjectiveHandler::lastcheckpointtext)
        .Field("Progress", &ObjectiveHandler::Progress)
        .Field("Enemies", &ObjectiveHandler::Enemies)
        .Field("currentLevel", &ObjectiveHandler::currentLevel)
        .Field("Started", &ObjectiveHandler::Started)
        .Field("fading", &ObjectiveHandler::fading)
        .Field("fadeIn", &ObjectiveHandler::fadeIn)
        .Field("fadeOut", &ObjectiveHandler::fadeOut)
        .Field("selectedPlayer", &ObjectiveHandler::selectedPlayer)
        .Method("InitObjeiveMech", &ObjectiveHandler::InitObjeiveMech)
        .Method("Progressed", &ObjectiveHandler::Progressed)
        .Method("EnemyKilled", &ObjectiveHandler::EnemyKilled)
        .Method("checklastobjective", &ObjectiveHandler::checklastobjective)
        .Method("settextontext", &ObjectiveHandler::settextontext);
}

void ObjectiveHandler::Awake() { instance = this; }

void ObjectiveHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ObjectiveHandler::Start() {
    Started = false;
    if (Modes::CoinMode()) {
        currentLevel = kCoinModeIndex;
    } else {
        currentLevel = PrefsManager::GetCurrentLevel() - 1;
        // Saved levels count from 1: level 5 uses index 4, level 21 index 20, and level 22 or
        // above goes back to index 0.
        if (currentLevel >= 21) currentLevel = 0;
    }
    // A level the scene has no objectives for plays the first level's, as the level controller does.
    if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size())) {
        Debug::LogWarning("ObjectiveHandler: no objectives for index " + std::to_string(currentLevel) +
                          ", using the first level's");
        currentLevel = 0;
    }
}

// Returns null outside either range, which lets callers ask for Progress - 1 or for one past the
// end. The level is checked again here because index 0 is itself out of range when AllObjectives
// is empty.
const Objective* ObjectiveHandler::ObjectiveAt(int i) const {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size())) return nullptr;
    const std::vector<Objective>& all = AllObjectives[currentLevel].All;
    if (i < 0 || i >= static_cast<int>(all.size())) return nullptr;
    return &all[i];
}

int ObjectiveHandler::ObjectiveCount() const {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size())) return 0;
    return static_cast<int>(AllObjectives[currentLevel].All.size());
}

void ObjectiveHandler::ShowObjects(const Objective* o) {
    if (!o) return;
    for (const AssociatedObject& a : o->AsociatedObjects) Show(a.AObject, true);
}

// Starts the run from the first objective, without a banner. Until this sets Started, Update
// ignores any fade.
void ObjectiveHandler::InitObjeiveMech() {
    Progress = 0;
    Started = true;
    const Objective* first = ObjectiveAt(0);
    // Each associated object counts as one enemy, so anything else listed in a Kill objective
    // raises the number of kills needed.
    if (first && first->type == ObjectiveTypes::Kill) Enemies = static_cast<int>(first->AsociatedObjects.size());
    ShowObjects(first);
    Invoke(&ObjectiveHandler::RefreshSelectedPlayer, 0.05f);
    Debug::Log("Objective 1 of " + std::to_string(ObjectiveCount()));
}

void ObjectiveHandler::RefreshSelectedPlayer() {
    if (LevelManger::instance) selectedPlayer = LevelManger::instance->selectPlayer;
}

void ObjectiveHandler::Progressed() { Advance(); }

void ObjectiveHandler::EnemyKilled() {
    const Objective* current = ObjectiveAt(Progress);
    if (!current || current->type != ObjectiveTypes::Kill) return;
    // before holds the count ahead of this kill: with 2 left the first report only lowers it to 1,
    // and the next sees 1 and advances.
    int before = Enemies--;
    if (before <= 1) Advance();
}

void ObjectiveHandler::Advance() {
    ++Progress;
    RefreshSelectedPlayer();
    // With three objectives, the third completion makes Progress 3 and ends the level: no banner
    // appears and the last objective's objects are left as they are.
    if (Progress >= ObjectiveCount()) {
        Debug::Log("Objectives done: level complete");
        if (UIManagerObject::instance) UIManagerObject::instance->ShowLevelCompleteAfter(kCompleteDelay);
        return;
    }
    // Only starts the fade; the objects change later, when Update reaches the peak.
    Show(toFade, true);
    fading = true;
    fadeIn = true;
    fadeOut = false;
}

void ObjectiveHandler::Update() {
    if (!Started || !fading) return;
    Image* banner = toFade.get();
    // Without a banner the alpha counts as already at its peak, so the objectives still switch on
    // the next update.
    float a = banner ? banner->alpha() : kPeakAlpha;
    if (fadeIn) {
        // Alpha rises by 1 per second, so a banner starting from 0 peaks after about 0.4 s and
        // takes as long to fade out.
        if (a < kPeakAlpha) a += Time::deltaTime;
        if (a >= kPeakAlpha) {
            // The flags flip before the switch, so SwitchObjectives runs once per fade.
            fadeIn = false;
            fadeOut = true;
            SwitchObjectives();
            Debug::Log("Objective banner: objective " + std::to_string(Progress + 1) + " of " +
                       std::to_string(ObjectiveCount()));
        }
    } else if (fadeOut) {
        if (a > 0.0f) a -= Time::deltaTime;
        if (a <= 0.0f) {
            // Clamped so that the hidden banner is left at exactly 0, where the next fade in
            // begins.
            a = 0.0f;
            fading = fadeIn = fadeOut = false;
            Show(banner, false);
        }
    }
    if (banner) banner->SetAlpha(a);
}

void ObjectiveHandler::SwitchObjectives() {
    // Advance has already moved Progress on, so the finished objective is one behind. Its objects
    // without DisableOnNext stay in the scene.
    if (const Objective* previous = ObjectiveAt(Progress - 1)) {
        for (const AssociatedObject& a : previous->AsociatedObjects)
            if (a.DisableOnNext) Show(a.AObject, false);
    }
    const Objective* next = ObjectiveAt(Progress);
    ShowObjects(next);
    if (next && next->type == ObjectiveTypes::Kill) Enemies = static_cast<int>(next->AsociatedObjects.size());
}

// The text changes at once, but its object is shown after 3 s and hidden at 15 s, which leaves it
// up for 12 s.
void ObjectiveHandler::checklastobjective(const std::string& text) {
    if (lastcheckpointtext) lastcheckpointtext->text = text;
    Invoke(&ObjectiveHandler::ShowMessage, 3.0f);
    Invoke(&ObjectiveHandler::HideMessage, 15.0f);
}

// Same steps with a shorter wait: shown after 0.1 s, hidden at 5 s.
void ObjectiveHandler::settextontext(const std::string& settext) {
    if (lastcheckpointtext) lastcheckpointtext->text = settext;
    Invoke(&ObjectiveHandler::ShowMessage, 0.1f);
    Invoke(&ObjectiveHandler::HideMessage, 5.0f);
}

namespace {
// Picks the label's parent if it has one, so whatever else sits under that parent appears and
// disappears with the text.
GameObject* MessageObject(Text* label) {
    if (!label) return nullptr;
    Transform* parent = label->transform->parent();
    return parent ? parent->gameObject : label->gameObject;
}
}  // namespace

void ObjectiveHandler::ShowMessage() {
    if (GameObject* go = MessageObject(lastcheckpointtext.get())) go->SetActive(true);
}

void ObjectiveHandler::HideMessage() {
    if (GameObject* go = MessageObject(lastcheckpointtext.get())) go->SetActive(false);
}
