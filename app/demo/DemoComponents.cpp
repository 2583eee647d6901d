/*
 * Ties the demo components' fields and methods to text names through member pointers, one chained
 * registration per type.
 */
#include "app/demo/DemoComponents.h"

#include "app/demo/DemoNarrator.h"
#include "app/demo/Shuttle.h"
#include "app/demo/Spinner.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"

void RegisterDemoComponents() {
    // The strings are independent of the C++ names, so renaming a member here does not rename its
    // registered key.
    ComponentRegistry::Register<Spinner>("Spinner")
        .Field("degreesPerSecond", &Spinner::degreesPerSecond)
        .Method("Reverse", &Spinner::Reverse)
        .Method("SetSpeed", &Spinner::SetSpeed);
    // Shuttle has no method registered, so its entry offers fields alone.
    ComponentRegistry::Register<Shuttle>("Shuttle")
        .Field("from", &Shuttle::from)
        .Field("to", &Shuttle::to)
        .Field("period", &Shuttle::period);
    ComponentRegistry::Register<DemoNarrator>("DemoNarrator")
        .Field("watched", &DemoNarrator::watched)
        .Field("button", &DemoNarrator::button)
        .Field("delay", &DemoNarrator::delay)
        .Field("reports", &DemoNarrator::reports)
        .Field("reportInterval", &DemoNarrator::reportInterval)
        .Method("Announce", &DemoNarrator::Announce);
}
