#pragma once
// One car of a train, moved by three movers: the body and the two bogies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SplineMover;
class SplineTrack;
class TrainManager;
class SplineMoverEventArgs;

class TrainCarManager : public Component {
public:
    static void Register();

    Ref<SplineMover> Waggon;
    Ref<SplineMover> FrontAxis;
    Ref<SplineMover> BackAxis;
    Ref<TrainManager> mTrain;

    float Position() const;
    void SetPosition(float p);

    void Update() override;
    void LateUpdate() override;

    void setup();
    void setPos(SplineMover* mover, float pos);
    void setController(SplineMover* mover, SplineTrack* spline, float speed);
    void OnCPReached(SplineMoverEventArgs& e);

private:
    std::vector<ObjectId> hooked_;  // movers whose control-point event we joined
};
