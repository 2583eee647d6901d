/*
 * Saves the run through a writer function set from outside and shows the outcome on a label.
 * Success blocks further saves until the next enabling; a failure leaves the button free for
 * another try.
 */
#include "gameplay/screens/ReplayKeeper.h"

#include "engine/core/Log.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"

void ReplayKeeper::Register() {
    ComponentRegistry::Register<ReplayKeeper>("ReplayKeeper")
        .Field("status", &ReplayKeeper::status)
        .Method("KeepReplay", &ReplayKeeper::KeepReplay);
}

void ReplayKeeper::OnEnable() {
    kept_ = false;
    if (!status) return;
    // Remembered once, so a later enabling does not take a result text for the idle one.
    if (idleText_.empty()) idleText_ = status->text;
    status->text = idleText_;
}

void ReplayKeeper::KeepReplay() {
    if (kept_) return;
    std::string error, path;
    if (keeper)
        path = keeper(error);
    else
        error = "this run records nothing";
    if (path.empty()) {
        Debug::LogWarning("Replay not kept: " + error);
        if (status) status->text = "NOT KEPT";
        return;
    }
    kept_ = true;
    Debug::Log("Replay kept: " + path);
    if (status) status->text = "REPLAY KEPT";
}
