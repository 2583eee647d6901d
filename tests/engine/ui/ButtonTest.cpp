/*
 * Drives a single Button through direct calls to Click, Press and Release, without a pointer, a
 * key or a stepped frame. The fixture's listeners each append one character to a shared log
 * string, so one comparison shows which events fired, how often and in what order. The later tests
 * turn the button off at different levels, from its own flag up to a group on the canvas, and
 * expect each call to be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class ButtonTest : public UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        go = Place("Button", {100, 100}, {50, 50});
        button = go->AddComponent<Button>();
        button->onClick.AddListener([this] { log += "a"; });
        button->onClick.AddListener([this] { log += "b"; });
        button->onPointerDown.AddListener([this] { log += "v"; });
        button->onPointerUp.AddListener([this] { log += "^"; });
    }
    GameObject* go = nullptr;
    Button* button = nullptr;
    std::string log;
};

TEST_F(ButtonTest, ClickCallsEveryListenerInOrderUntilRemoved) {
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(log, "ab");
    button->onClick.RemoveAllListeners();
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(log, "ab");
}

TEST_F(ButtonTest, PressAndReleaseDriveHoldControls) {
    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(button->Press());  // a second press while held is not a second pointer-down
    EXPECT_EQ(button->state(), Selectable::State::Pressed);
    button->Release();
    button->Release();
    EXPECT_EQ(log, "v^");
    EXPECT_EQ(button->state(), Selectable::State::Normal);
}

TEST_F(ButtonTest, ButtonHiddenWhileHeldLetsGo) {
    button->Press();
    // No Release is called here: deactivating the object has to raise the pointer-up itself, or
    // whatever the button holds down would stay held.
    go->SetActive(false);
    EXPECT_EQ(log, "v^");
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, NothingHappensUnlessInteractableAndActive) {
    struct Case {
        const char* name;
        // A plain function pointer cannot capture the fixture, so each lambda receives it as an
        // argument.
        void (*setup)(ButtonTest&);
    } cases[] = {
        {"not interactable", [](ButtonTest& t) { t.button->interactable = false; }},
        {"component disabled", [](ButtonTest& t) { t.button->SetEnabled(false); }},
        {"object inactive", [](ButtonTest& t) { t.go->SetActive(false); }},
        {"parent inactive", [](ButtonTest& t) { t.canvasObject->SetActive(false); }},
        {"group not interactable",
         [](ButtonTest& t) { t.canvasObject->AddComponent<CanvasGroup>()->interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so the world is rebuilt by hand for each of them. SetUp
        // gives go, button and canvasObject new objects but does not empty log, which is why that
        // is cleared separately.
        Engine::Reset();
        log.clear();
        SetUp();
        c.setup(*this);
        EXPECT_FALSE(button->Press());
        EXPECT_FALSE(button->Click());
        button->Release();
        EXPECT_EQ(log, "");
        EXPECT_EQ(button->state(), Selectable::State::Disabled);
    }
}

TEST_F(ButtonTest, AGroupThatIgnoresItsParentsIsInteractableOnItsOwn) {
    canvasObject->AddComponent<CanvasGroup>()->interactable = false;
    auto* own = go->AddComponent<CanvasGroup>();
    // The canvas group alone would refuse the click, as in the last case of the table above. The
    // flag makes the button's own group decide.
    own->ignoreParentGroups = true;
    EXPECT_TRUE(button->Click());
}

}  // namespace
