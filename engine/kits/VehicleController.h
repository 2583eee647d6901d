#pragma once
// A simple drivable vehicle: gas, brake and steering from the kit's on-screen buttons (or set by
// code) move it along its forward axis, through its rigid body when it has one. Its engine sound
// follows the speed while the audio mode is on; switching the audio off leaves the sources alone,
// so whoever silences the vehicle decides their volumes. Disabling the component stops the driving.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioSource;
class VehicleUIButton;

class VehicleController : public Component {
public:
    enum class AudioMode { On, Off };

    AudioMode audioMode = AudioMode::On;
    bool canControl = true;
    Ref<VehicleUIButton> gasButton, brakeButton, leftButton, rightButton;
    Ref<AudioSource> engineSound;
    float maxSpeed = 20.0f;     // units per second
    float acceleration = 6.0f;  // units per second, per second
    float brakeDecel = 15.0f;   // units per second, per second
    float rollingDecel = 2.0f;  // without gas or brake
    float steerRate = 60.0f;    // degrees per second at full speed
    float idleVolume = 0.3f;

    // Inputs in -1..1 (gas, steer) and 0..1 (brake); the buttons overwrite them each frame when set.
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float speed = 0.0f;          // state, units per second along the forward axis
    float boostAmount = 100.0f;  // 0..100, the nitro tank; refills by boostRefill a second
    float boostRefill = 8.0f;
    bool isPlayerVehicle = false;  // becomes activePlayerVehicle while enabled

    // The vehicle the player drives, as car kits publish it; null when none is enabled.
    static inline VehicleController* activePlayerVehicle = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void Update() override;

    // The vehicle's audio sources: on its object and its active children.
    std::vector<AudioSource*> AudioSources() const;

private:
    void ReadButtons();
};
