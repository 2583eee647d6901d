/*
 * Drives the objective tracker by hand and checks which target objects are active, when the banner
 * switches them, and when the level-complete screen opens. The world builds the tracker on an
 * inactive object; a test fills one entry of the objective table, calls Begin to wake the tracker,
 * then InitObjeiveMech to start the list. From there progress comes from Progressed, from
 * EnemyKilled, or from coins the train enters, and the clock is stepped to just before and just
 * after each delay. The level and mode stored in the preferences decide which entry is played, so
 * they must be set before Begin.
 */
#include <gtest/gtest.h>

#include "common/Tags.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "gameplay/objectives/ObjectiveHandler.h"
#include "gameplay/screens/LevelIntro.h"
#include "tests/gameplay/CabWorld.h"

namespace {
// The screens world with a tracker wired to its own banner and message panel. Level 7 is the
// default, which is why the tests fill entry 6.
struct ObjectiveWorld : ScreensWorld {
    ObjectiveHandler* tracker = nullptr;
    Image* banner = nullptr;
    Text* message = nullptr;
    GameObject* messagePanel = nullptr;

    explicit ObjectiveWorld(int storedLevel = 7, const std::string& mode = "Challenge")
        : ScreensWorld(storedLevel, mode, false) {
        GameObject* go = GameObject::Create("objectives");
        // Inactive while it is wired, so the tracker does not start until Begin; a test can still
        // fill its lists and change the stored level.
        go->SetActive(false);
        tracker = go->AddComponent<ObjectiveHandler>();
        banner = Make("banner", go, false)->AddComponent<Image>();
        // The fade starts from a fully clear banner, and the tests expect alpha 0 again when it is
        // over.
        banner->SetAlpha(0.0f);
        messagePanel = Make("messagePanel", go, false);
        message = Label("message", messagePanel);
        tracker->toFade = banner;
        tracker->lastcheckpointtext = message;
        // Entries 0 to 19 exist but are empty until a test fills one. Level 20 uses the last of
        // them; level 21 would need entry 20, which the index test relies on being absent.
        tracker->AllObjectives.resize(20);
    }

    // Targets start inactive, so finding one active later shows that the tracker switched it on.
    static GameObject* Target(const char* name) { return Make(name, nullptr, false); }

    // Callers list the object first and its flag second; the tracker's entries hold them the other
    // way round, so the pair is swapped here.
    static Objective Obj(ObjectiveTypes type, std::vector<std::pair<GameObject*, bool>> objects) {
        Objective o;
        o.type = type;
        for (auto& [go, disableOnNext] : objects) o.AsociatedObjects.push_back({disableOnNext, go});
        return o;
    }

    // Waking the object and running one frame lets the tracker read the stored level and mode
    // before the test goes on.
    void Begin() {
        tracker->gameObject->SetActive(true);
        h.Step();
    }
    // Looks at the object's active state, not its alpha: the banner counts as shown from the first
    // moment of the fade, when it is still clear.
    bool bannerShown() const { return banner->gameObject->activeSelf(); }
};

TEST(Objectives, OneObjectiveAsksForTheLevelCompleteScreenWithoutABanner) {
    ObjectiveWorld w;
    GameObject* a = ObjectiveWorld::Target("a");
    w.tracker->AllObjectives[6].All = {ObjectiveWorld::Obj(ObjectiveTypes::Secure, {{a, true}})};
    w.Begin();
    w.tracker->InitObjeiveMech();
    EXPECT_TRUE(w.tracker->Started);
    EXPECT_TRUE(a->activeSelf());
    // The start flag and the target are checked right after the call, but the player is looked for
    // only after a further 0.1 s of frames.
    w.h.StepSeconds(0.1f);
    EXPECT_EQ(w.tracker->selectedPlayer.get(), w.train->gameObject);

    w.tracker->Progressed();
    EXPECT_FALSE(w.bannerShown());
    EXPECT_FALSE(w.tracker->fading);
    // The delay is 2.5 s, caught from both sides: closed after 2.4 s, open after 2.6 s.
    w.h.StepSeconds(2.4f);
    EXPECT_FALSE(w.complete->activeSelf());
    w.h.StepSeconds(0.2f);
    EXPECT_TRUE(w.complete->activeSelf());
    EXPECT_TRUE(a->activeSelf());  // nothing follows, so nothing is switched
}

// Progress moves on at the call itself, while the objects change later, at the top of the fade.
// Until then the old targets stay active and the new ones stay off.
TEST(Objectives, TheBannerSwitchesObjectivesAtItsPeak) {
    ObjectiveWorld w;
    GameObject *kept = ObjectiveWorld::Target("kept"), *dropped = ObjectiveWorld::Target("dropped"),
               *second = ObjectiveWorld::Target("second"), *third = ObjectiveWorld::Target("third");
    w.tracker->AllObjectives[6].All = {
        ObjectiveWorld::Obj(ObjectiveTypes::Secure, {{kept, false}, {dropped, true}}),
        ObjectiveWorld::Obj(ObjectiveTypes::Secure, {{second, false}}),
        ObjectiveWorld::Obj(ObjectiveTypes::Rescue, {{third, true}}),
    };
    w.Begin();
    w.tracker->InitObjeiveMech();
    w.tracker->Progressed();
    EXPECT_EQ(w.tracker->Progress, 1);
    EXPECT_TRUE(w.bannerShown());
    EXPECT_TRUE(w.tracker->fadeIn);

    // Still below the peak. The next 0.1 s brings the total to 0.45 s, by which time the switch
    // has happened and the banner is fading out.
    w.h.StepSeconds(0.35f);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(dropped->activeSelf());
    w.h.StepSeconds(0.1f);  // the banner reached 0.4
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(dropped->activeSelf());
    EXPECT_TRUE(kept->activeSelf());
    EXPECT_TRUE(w.tracker->fadeOut);
    // The way down takes about as long as the way up: the banner is still there 0.75 s after the
    // call and gone at 0.9 s.
    w.h.StepSeconds(0.3f);
    EXPECT_TRUE(w.bannerShown());
    w.h.StepSeconds(0.15f);
    EXPECT_FALSE(w.bannerShown());
    // All three flags and the alpha are back at rest, so the next Progressed starts a fresh fade.
    EXPECT_FALSE(w.tracker->fading || w.tracker->fadeIn || w.tracker->fadeOut);
    EXPECT_EQ(w.banner->alpha(), 0.0f);

    w.tracker->Progressed();
    // One second covers a whole fade, up and down, so the third objective's target is already on.
    w.h.StepSeconds(1.0f);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_TRUE(second->activeSelf());  // no DisableOnNext: stays
    EXPECT_TRUE(kept->activeSelf());    // through every later objective
    // This finishes the third and last objective. Progress becomes 3, the length of the list, and
    // the complete screen follows after its 2.5 s delay.
    w.tracker->Progressed();
    w.h.StepSeconds(2.6f);
    EXPECT_TRUE(w.complete->activeSelf());
    EXPECT_EQ(w.tracker->Progress, 3);
}

// A Kill objective takes its number of enemies from its list of objects, here 3. Two kills bring
// the count to 1 and leave Progress at 0; the third does what a call to Progressed does, banner
// included.
TEST(Objectives, AKillObjectiveAdvancesOnItsLastEnemy) {
    ObjectiveWorld w;
    GameObject *e1 = ObjectiveWorld::Target("e1"), *e2 = ObjectiveWorld::Target("e2"),
               *e3 = ObjectiveWorld::Target("e3"), *next = ObjectiveWorld::Target("next");
    w.tracker->AllObjectives[6].All = {
        ObjectiveWorld::Obj(ObjectiveTypes::Kill, {{e1, true}, {e2, true}, {e3, true}}),
        ObjectiveWorld::Obj(ObjectiveTypes::Secure, {{next, false}}),
    };
    w.Begin();
    w.tracker->InitObjeiveMech();
    EXPECT_EQ(w.tracker->Enemies, 3);
    w.tracker->EnemyKilled();
    w.tracker->EnemyKilled();
    EXPECT_EQ(w.tracker->Progress, 0);
    EXPECT_EQ(w.tracker->Enemies, 1);
    EXPECT_FALSE(w.bannerShown());
    w.tracker->EnemyKilled();
    EXPECT_EQ(w.tracker->Progress, 1);
    EXPECT_TRUE(w.bannerShown());
    w.h.StepSeconds(0.5f);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(e1->activeSelf());

    // The current objective is Secure: a kill changes nothing.
    int enemies = w.tracker->Enemies;
    w.tracker->EnemyKilled();
    EXPECT_EQ(w.tracker->Progress, 1);
    EXPECT_EQ(w.tracker->Enemies, enemies);
}

// Enemies are counted when the Kill objective becomes current, not when the list starts: 0 under
// the Secure objective, 2 once the banner has switched.
TEST(Objectives, AKillObjectiveLaterInTheListCountsItsEnemiesWhenItStarts) {
    ObjectiveWorld w;
    GameObject *first = ObjectiveWorld::Target("first"), *e1 = ObjectiveWorld::Target("e1"),
               *e2 = ObjectiveWorld::Target("e2");
    w.tracker->AllObjectives[6].All = {
        ObjectiveWorld::Obj(ObjectiveTypes::Secure, {{first, true}}),
        ObjectiveWorld::Obj(ObjectiveTypes::Kill, {{e1, true}, {e2, true}}),
    };
    w.Begin();
    w.tracker->InitObjeiveMech();
    EXPECT_EQ(w.tracker->Enemies, 0);
    w.tracker->Progressed();
    w.h.StepSeconds(0.5f);
    EXPECT_EQ(w.tracker->Enemies, 2);
    w.tracker->EnemyKilled();
    w.tracker->EnemyKilled();
    // The last kill takes Progress from 1 to 2, the end of the list, so the complete screen is
    // due.
    EXPECT_EQ(w.tracker->Progress, 2);
    w.h.StepSeconds(2.6f);
    EXPECT_TRUE(w.complete->activeSelf());
}

// The index is the level minus one: 7 gives 6 and 20 gives 19. Free mode plays entry 19 whatever
// level is stored. Where no entry fits, as for 21 or 0, the first is played with one warning,
// while 25 goes to the first without one.
TEST(Objectives, LevelIndexFollowsTheLevelControllersRules) {
    struct Case {
        int level;
        const char* mode;
        int index;
        int warnings;
    };
    const Case cases[] = {
        {7, "Challenge", 6, 0}, {20, "Training", 19, 0}, {25, "Challenge", 0, 0},  // 22 and more play the first
        {3, "Free", 19, 0},     {21, "Challenge", 0, 1},                           // no entry 20: first, one line
        {0, "Challenge", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ObjectiveWorld w(7, c.mode);
        // Stored after the world is built but before Begin, because the tracker works out its
        // index when it wakes.
        PrefsManager::SetCurrentLevel(c.level);
        w.Begin();
        EXPECT_EQ(w.tracker->currentLevel, c.index);
        EXPECT_EQ(Log::Count("ObjectiveHandler: no objectives for index"), c.warnings);
        w.tracker->InitObjeiveMech();  // an empty entry must not break the tracker
        w.tracker->Progressed();
        w.tracker->EnemyKilled();
        w.h.StepSeconds(3.0f);
        // With nothing in the list, a single Progressed still leads to the complete screen, within
        // the 3 s stepped.
        EXPECT_TRUE(w.complete->activeSelf());
    }
}

// Both delays run from the call, not one after the other. For the last-checkpoint message the
// panel is checked at 2.95, 3.05, 14.95 and 15.05 s; for the plain one at 0.05, 0.15, 4.95 and
// 5.05 s.
TEST(Objectives, MessagesShowAndHideOnTheirDelays) {
    struct Case {
        bool last;
        float show;
        float hide;
    };
    for (const Case& c : {Case{true, 3.0f, 15.0f}, Case{false, 0.1f, 5.0f}}) {
        SCOPED_TRACE(c.last);
        ObjectiveWorld w;
        w.Begin();
        if (c.last)
            w.tracker->checklastobjective("Last checkpoint ahead");
        else
            w.tracker->settextontext("Last checkpoint ahead");
        // The text is set at once, while its panel is still hidden.
        EXPECT_EQ(w.message->text, "Last checkpoint ahead");
        w.h.StepSeconds(c.show - 0.05f);
        EXPECT_FALSE(w.messagePanel->activeSelf());
        w.h.StepSeconds(0.1f);
        EXPECT_TRUE(w.messagePanel->activeSelf());
        w.h.StepSeconds(c.hide - c.show - 0.1f);
        EXPECT_TRUE(w.messagePanel->activeSelf());
        w.h.StepSeconds(0.1f);
        EXPECT_FALSE(w.messagePanel->activeSelf());
    }
}

TEST(Objectives, TheIntroShowsItsObjectsThenStartsTheObjectivesAndRemovesItself) {
    ObjectiveWorld w;
    GameObject* a = ObjectiveWorld::Target("a");
    w.tracker->AllObjectives[6].All = {ObjectiveWorld::Obj(ObjectiveTypes::Secure, {{a, true}})};
    w.Begin();

    GameObject* holder = GameObject::Create("intro");
    // Kept inactive so that the camera, props and delay are in place before the intro is switched
    // on.
    holder->SetActive(false);
    auto* intro = holder->AddComponent<LevelIntro>();
    Camera* cam = GameObject::Create("introCam")->AddComponent<Camera>();
    GameObject* dummy = GameObject::Create("camDummie");
    // A turn of 90 degrees that the camera does not have by itself, so finding it on the camera
    // shows that the camera took it from the dummy.
    dummy->transform->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* shown = ObjectiveWorld::Target("introProps");
    intro->Cam = cam;
    intro->CamDummie = dummy;
    intro->DontRotate = true;
    intro->ToEnable = {shown};
    intro->delay = 2.0f;
    int ended = 0;
    intro->onIntroEnd.AddListener([&] {
        ++ended;
        EXPECT_TRUE(w.tracker->Started);  // the objectives run before the scene hears of the end
    });
    holder->SetActive(true);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_NEAR(cam->transform->eulerAngles().y, 90.0f, 1e-3f);

    // The delay is 2 s: nothing has started at 1.9 s, and everything has at 2.1 s.
    w.h.StepSeconds(1.9f);
    EXPECT_FALSE(w.tracker->Started);
    EXPECT_EQ(ended, 0);
    w.h.StepSeconds(0.2f);
    EXPECT_TRUE(w.tracker->Started);
    EXPECT_EQ(ended, 1);
    // Starting the list is not progress: the first objective is current and its target is on.
    EXPECT_EQ(w.tracker->Progress, 0);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(dummy->activeSelf());
    EXPECT_FALSE(cam->gameObject->activeSelf());
    // Only the component goes; its holder stays, which lets the test switch it off and on again
    // below.
    EXPECT_EQ(holder->GetComponent<LevelIntro>(), nullptr);

    holder->SetActive(false);  // never again
    holder->SetActive(true);
    w.h.StepSeconds(2.5f);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(ended, 1);
}

// The coin level's Kill objective counts the coins the train picks up; coins count for nothing
// while the current objective is of another kind.
TEST(Objectives, CoinsPickedUpAreTheEnemiesOfAKillObjective) {
    // Free mode plays entry 19, so the objectives are put there and not in entry 6.
    ObjectiveWorld w(20, "Free");
    GameObject* coins[3] = {ObjectiveWorld::Target("c1"), ObjectiveWorld::Target("c2"), ObjectiveWorld::Target("c3")};
    GameObject* gate = ObjectiveWorld::Target("gate");
    w.tracker->AllObjectives[19].All = {
        ObjectiveWorld::Obj(ObjectiveTypes::Secure, {{gate, true}}),
        ObjectiveWorld::Obj(ObjectiveTypes::Kill, {{coins[0], false}, {coins[1], false}, {coins[2], false}})};
    w.Begin();
    w.tracker->InitObjeiveMech();
    // The tag and the trigger are what make entering one of these targets a coin pick-up.
    for (GameObject* c : coins) c->SetTag("coin"), c->AddComponent<BoxCollider>()->isTrigger = true;
    w.Enter(coins[0]);  // on the gate's objective: not counted
    EXPECT_EQ(w.tracker->Progress, 0);
    w.tracker->Progressed();
    w.h.StepSeconds(1.0f);  // the banner's peak switches to the coins
    // The count comes from the objective's list, so it is 3 even though the train has already
    // entered the first coin.
    EXPECT_EQ(w.tracker->Enemies, 3);
    w.Enter(coins[1]);
    w.Enter(coins[2]);
    EXPECT_EQ(w.tracker->Enemies, 1);
    EXPECT_FALSE(w.complete->activeSelf());
    // The third pick-up is a new zone that is not in the list. It still ends the objective, so
    // coins count by their tag and not by being listed.
    w.Enter(CabWorld::Zone(Tags::Coin));
    EXPECT_EQ(w.tracker->Progress, 2);
    w.h.StepSeconds(2.6f);  // the last objective done: the level-complete screen 2.5 s later
    EXPECT_TRUE(w.complete->activeSelf());
}
}  // namespace
