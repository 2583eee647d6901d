/*
 * Ties the toast and keyboard navigation to the engine's frame hooks, and clears both on a reset.
 */
#include "engine/ui/UI.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UINavigation.h"

namespace {
class UISystem : public EngineSystem {
public:
    void BeginFrame() override { Toast::Tick(Time::unscaledDeltaTime); }
    void AfterUpdate() override { UINavigation::Update(); }
    void Reset() override {
        Toast::Clear();
        UINavigation::Clear();
    }
};
}  // namespace

void UI::Install() {
    // Static because the engine is handed its address, which must outlive this call.
    static UISystem system;
    Engine::AddSystem(&system);
}
