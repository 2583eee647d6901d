/*
 * Each frame the rig eases towards the target's rotation first and the target turns afterwards, so
 * the rig trails by a frame.
 */
#include "gameplay/cameras/CamRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/serialization/ComponentRegistry.h"

void CamRotate::Register() {
    ComponentRegistry::Register<CamRotate>("CamRotate")
        .Field("camObj", &CamRotate::camObj)
        .Field("target", &CamRotate::target)
        .Field("speed", &CamRotate::speed);
}

void CamRotate::Update() {
    Transform* rig = camObj.get();
    Transform* spin = target.get();
    if (!spin) return;
    if (rig) rig->SetRotation(Quaternion::Slerp(rig->rotation(), spin->rotation(), Time::deltaTime * 10.0f));
    if (Input::GetMouseButtonDown(0)) {
        // The press only stores a starting point, so the drag begins without a jump from an older
        // position.
        prevPos = Input::mousePosition();
    } else if (Input::GetMouseButton(0)) {
        Vector3 p = Input::mousePosition();
        // Moving 50 units right since the last frame turns the target 10 degrees.
        spin->Rotate(Vector3::up(), (p.x - prevPos.x) / 5.0f, Space::Self);
        prevPos = p;
    } else {
        spin->Rotate(Vector3::up(), speed * Time::deltaTime, Space::Self);
    }
}
