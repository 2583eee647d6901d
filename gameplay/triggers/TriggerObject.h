#pragma once
// The train's trigger dispatcher: acts on every tagged zone the train enters (station, coins,
// hurdles, fail zones, junction zones, boards, signals, barriers, tutorial points), and owns the
// crash effect, the camera views and the level-complete sticker.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class GameObject;
class SmoothFollow;
class VehicleController;

class TriggerObject : public Component {
public:
    static void Register();
    static inline SceneInstance<TriggerObject> Instance;
    // Raised at a "NormalCamera" zone; the flying-vehicle camera control listens to it.
    static inline RunStatic<Event<>> onNormalCamera;

    std::vector<Ref<GameObject>> allCameras;  // view anchors, in the order the camera button cycles them
    Ref<GameObject> topCamera;                // the crash and top view, one of allCameras
    float forceValue = 1.0f;
    Ref<GameObject> coinEffect;
    Ref<GameObject> cameraOrbit;
    Ref<GameObject> gameplayCanvas;
    Ref<GameObject> fade;
    Ref<GameObject> checkPointPickParticles;
    Ref<GameObject> levelCompleteSticker;
    Ref<GameObject> confetti;
    int currentcam = 0;
    bool IsOnce = true;         // the level can still end here
    float updateHeight = 5.0f;  // camera height of the normal views

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void OnCheckPointPick();
    void TurnOffCheckpointParticles();
    void Crashed();
    void LevelFail();
    void PlayFade(float time);
    void Fade();
    void CameraUpdate(SmoothFollow* follow);
    void ChangeCamera(SmoothFollow* follow);
    void ResetTurnArrows();
    void OnLevelCompleteSticker();
    void OffLevelCompleteSticker();
    void TurnOnConfetti();
    void OffCoinEffect();
    // Silences the vehicle: every audio source on it and its children to volume 0, audio mode off.
    void offAudio(VehicleController* vehicle);

    // The level can still end: no ending here yet and none asked of the in-level screens.
    bool Open() const;

private:
    void StationStop(GameObject* zone);
    void BreakApart();
    void PointCamera(SmoothFollow* follow, GameObject* view);
    SmoothFollow* FollowCamera() const;
    uint32_t checkpointListener_ = 0;
    // The stop zone of a train that reached it too fast and was slowed to 5: at rest inside it the
    // level is won, rolling out of it the level is lost.
    Ref<GameObject> slowedAt_;
};
