#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "engine/ui/UINavigation.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
class Navigation : public UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        UI::Install();
        Input::Install();
    }
    // The listener keeps the clicks pointer, so the counter must outlive the button's last click.
    Button* MakeButton(const char* name, Vector2 centre, int* clicks, GameObject* parent = nullptr) {
        GameObject* go = Place(name, centre, {120, 60}, parent);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // One frame sees the key down and the next sees it up. Without the second frame, pressing the
    // same key twice in a row would look like one long hold.
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        h.Step();
        Input::SetKey(key, false);
        h.Step();
    }
};
}  // namespace

// Three buttons in a row under a title button; a dialog can cover them.
TEST_F(Navigation, FocusMovesOverWhatCanBeClickedAndEnterPressesIt) {
    int top = 0, left = 0, middle = 0, right = 0, ok = 0;
    Button* t = MakeButton("Top", {640, 600}, &top);
    Button* l = MakeButton("Left", {340, 300}, &left);
    Button* m = MakeButton("Middle", {640, 300}, &middle);
    Button* r = MakeButton("Right", {940, 300}, &right);
    r->gameObject->AddComponent<KeyShortcut>()->key = KeyCode::Return;  // the screen's default
    Press(KeyCode::Return);
    // The default is an ordinary KeyShortcut on Return.
    EXPECT_EQ(right, 1) << "without a focus Enter is the default button's";

    Press(KeyCode::DownArrow);  // the first key shows the focus on the default
    EXPECT_EQ(UINavigation::selected(), r);
    Press(KeyCode::LeftArrow);
    // Left is in the same row too, but the focus goes to the nearer neighbour, 300 units away
    // instead of 600.
    EXPECT_EQ(UINavigation::selected(), m);
    Press(KeyCode::UpArrow);
    // Top is straight above Middle, both at x 640.
    EXPECT_EQ(UINavigation::selected(), t);
    Press(KeyCode::Return);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(right, 1) << "with a focus Enter goes to it alone";

    // Tab runs in reading order and wraps; a disabled button is skipped.
    l->interactable = false;
    Press(KeyCode::Tab);
    EXPECT_EQ(UINavigation::selected(), m);
    Press(KeyCode::Tab);
    EXPECT_EQ(UINavigation::selected(), r);
    Press(KeyCode::Tab);
    EXPECT_EQ(UINavigation::selected(), t);

    // A dialog on top: only its button can take the focus, and only its back key works.
    GameObject* dialog = Place("Dialog", {640, 360}, {1280, 720});
    dialog->AddComponent<Image>();
    Button* okButton = MakeButton("Ok", {640, 360}, &ok, dialog);
    auto* back = okButton->gameObject->AddComponent<KeyShortcut>();
    back->key = KeyCode::Escape;
    back->onlyWhenOnTop = true;
    auto* quit = t->gameObject->AddComponent<KeyShortcut>();
    quit->key = KeyCode::Escape;
    quit->onlyWhenOnTop = true;
    // No frame has run since the dialog appeared: selected() itself has to notice that the button
    // is covered.
    EXPECT_EQ(UINavigation::selected(), nullptr) << "the covered button lost the focus";
    EXPECT_EQ(UINavigation::Reachable(), std::vector<Selectable*>{okButton});
    Press(KeyCode::Escape);
    EXPECT_EQ(ok, 1);
    // Top listens for Escape as well, but stays silent while covered. Once the dialog is hidden,
    // the same key reaches it and the count becomes 2.
    EXPECT_EQ(top, 1);
    dialog->SetActive(false);
    Press(KeyCode::Escape);
    EXPECT_EQ(top, 2);

    // The pointer hides the focus.
    Press(KeyCode::Tab);
    EXPECT_NE(UINavigation::selected(), nullptr);
    Input::SetMouseButton(0, true);
    h.Step();
    Input::SetMouseButton(0, false);
    EXPECT_EQ(UINavigation::selected(), nullptr);
}

TEST_F(Navigation, SlidersMoveWithLeftAndRightAndAHudCanvasStaysOutOfIt) {
    GameObject* go = Place("Volume", {640, 360}, {400, 40});
    auto* s = go->AddComponent<Slider>();
    go->AddComponent<Image>();
    s->SetValue(0.5f);
    Press(KeyCode::Tab);
    ASSERT_EQ(UINavigation::selected(), s);
    Press(KeyCode::RightArrow);
    // On a focused slider, left and right change the value instead of moving the focus. A press is
    // worth 0.1 here, so one to the right and two to the left lead from 0.5 to 0.4.
    EXPECT_NEAR(s->value(), 0.6f, 1e-5f);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::LeftArrow);
    EXPECT_NEAR(s->value(), 0.4f, 1e-5f);
    canvas->keyboardNavigation = false;
    // The focus is gone at once, before another frame, and the Tab below finds nothing to select.
    EXPECT_EQ(UINavigation::selected(), nullptr);
    Press(KeyCode::Tab);
    EXPECT_EQ(UINavigation::selected(), nullptr);
    EXPECT_NEAR(s->value(), 0.4f, 1e-5f);
}

// One Enter is one action: the first screen's OK shows a second screen whose own button also
// answers Enter, and only the first is pressed. A screen with no Enter button takes Enter at once
// for its first control, with no Tab before it.
TEST_F(Navigation, OneEnterIsOneActionAndWorksWithoutATabFirst) {
    int accept = 0, claim = 0, first = 0, second = 0;
    Button* a = MakeButton("Accept", {640, 300}, &accept);
    a->gameObject->AddComponent<KeyShortcut>()->key = KeyCode::Return;
    GameObject* next = Place("Next", {640, 360}, {1280, 720});
    next->SetActive(false);
    Button* c = MakeButton("Claim", {640, 200}, &claim, next);
    c->gameObject->AddComponent<KeyShortcut>()->key = KeyCode::Return;
    a->onClick.AddListener([&] {
        a->gameObject->SetActive(false);
        next->SetActive(true);
    });
    Press(KeyCode::Return);
    EXPECT_EQ(accept, 1);
    EXPECT_EQ(claim, 0) << "the press that accepted must not claim too";
    Press(KeyCode::Return);
    EXPECT_EQ(claim, 1);

    next->SetActive(false);
    MakeButton("First", {300, 500}, &first);
    MakeButton("Second", {900, 500}, &second);
    Press(KeyCode::Return);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}
