/*
 * Copies key presses to the pressing flags of the on-screen buttons. Update writes a flag only on
 * a frame where a key goes down or up, so a value set elsewhere survives in between.
 */
#include "gameplay/driving/RCCButtons.h"

#include "engine/input/Input.h"
#include "engine/kits/VehicleUIButton.h"
#include "engine/serialization/ComponentRegistry.h"

void RCCButtons::Register() {
    ComponentRegistry::Register<RCCButtons>("RCCButtons")
        .Field("raceButton", &RCCButtons::raceButton)
        .Field("brakeButton", &RCCButtons::brakeButton)
        .Field("leftButton", &RCCButtons::leftButton)
        .Field("rightButton", &RCCButtons::rightButton)
        .Field("nitroButton", &RCCButtons::nitroButton);
}

void RCCButtons::Update() {
    struct Pair {
        KeyCode a, b;
        VehicleUIButton* button;
    };
    // F fills both slots because the nitro button has a single key.
    const Pair pairs[] = {{KeyCode::W, KeyCode::UpArrow, raceButton.get()},
                          {KeyCode::S, KeyCode::DownArrow, brakeButton.get()},
                          {KeyCode::A, KeyCode::LeftArrow, leftButton.get()},
                          {KeyCode::D, KeyCode::RightArrow, rightButton.get()},
                          {KeyCode::F, KeyCode::F, nitroButton.get()}};
    for (const Pair& p : pairs) {
        if (!p.button) continue;
        // Down is tested first, so when one key of a pair goes down in the frame the other is
        // released, the button stays pressed.
        if (Input::GetKeyDown(p.a) || Input::GetKeyDown(p.b))
            p.button->pressing = true;
        else if (Input::GetKeyUp(p.a) || Input::GetKeyUp(p.b))
            p.button->pressing = false;
    }
}
