#pragma once
// The preference store's place in the frame loop: at most one write per frame, a final one at quit.
#include "engine/core/Engine.h"

class PrefsSystem : public EngineSystem {
public:
    void EndFrame() override;
    void OnQuit() override;
    static PrefsSystem& Instance();
};
