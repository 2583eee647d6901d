#pragma once
// Starts the host bridge from the first scene and lives for the whole run: reports the scene now,
// then on the next frame sends the wait time 2400 and asks the host to set up its handler.
#include "engine/core/Component.h"
#include "engine/core/RunStatic.h"

namespace Velmora {

class UseOfPrefListner : public Component {
public:
    static void Register();
    static inline SceneInstance<UseOfPrefListner> instance;

    void Awake() override;
    void OnDestroy() override;
    void SetWaitTimer();
    void SetHandler();
};

}  // namespace Velmora
