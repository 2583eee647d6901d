#pragma once
// A barrier with its lights: closes once on the approach and opens at the release zone or 10 s
// later, whichever comes first.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class HardleManger : public Component {
public:
    static void Register();

    Ref<GameObject> redSignal;
    Ref<GameObject> GreenSignal;
    Ref<GameObject> HardleManage;  // the barrier arm, carrying a rotation tween
    bool isRed = false;

    void MakeSignalRed();
    void MakeSignalGreen();

private:
    bool once_ = false;
};
