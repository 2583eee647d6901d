#pragma once
// Gamepads through SDL's game controller API, as keys of the game's input feed, so a pad works
// every control the keyboard does (and is recorded like it): right trigger or left stick up opens
// the throttle, left trigger or stick down closes it, B holds the brake, the shoulders choose the
// junction arrows, Y sounds the horn, X changes the camera, Start and Back pause: each sends the
// key its cab action is bound to now (W, S, Space, A / D, H, C, Esc by default), so remapping the
// keyboard never leaves the pad behind. A answers prompts and screens (Enter) and the d-pad is the
// arrow keys. Pads come and go while the game runs; a crash
// rumbles every pad that can.
#include <vector>

#include "engine/input/KeyCode.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;
class InputFeed;

class GamepadMapper {
public:
    explicit GamepadMapper(InputFeed& feed);
    ~GamepadMapper();  // closes the pads and the rumble hook
    GamepadMapper(const GamepadMapper&) = delete;
    GamepadMapper& operator=(const GamepadMapper&) = delete;

    // Starts SDL's controller subsystem, opens the pads already there and hooks the rumble.
    void Open();
    // Pads added or removed, buttons and axes.
    void Handle(const SDL_Event& e);
    int connected() const { return static_cast<int>(pads_.size()); }
    void Rumble();

    // The key a button works now, or None.
    static KeyCode KeyFor(int sdlButton);

private:
    static constexpr int kMaxButtons = 32;
    void Button(int button, bool down);
    void Axis(int axis, int value);
    void Hold(bool up, int source, bool on);

    InputFeed& feed_;
    std::vector<SDL_GameController*> pads_;
    bool opened_ = false;
    // The throttle keys from the axes: held while either of its two sources is.
    bool up_[2] = {false, false}, down_[2] = {false, false};
    KeyCode sentUp_ = KeyCode::None, sentDown_ = KeyCode::None;
    KeyCode sent_[kMaxButtons] = {};
};
