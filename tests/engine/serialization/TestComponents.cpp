#include "tests/engine/serialization/TestComponents.h"

#include "engine/serialization/ComponentRegistry.h"

void Stop::Fields(RecordRegistrar<Stop>& r) {
    r.Field("name", &Stop::name)
        .Field("at", &Stop::at)
        .Field("marker", &Stop::marker)
        .Field("platforms", &Stop::platforms);
}

void RegisterTestComponents() {
    ComponentRegistry::Enum<Mode>("Mode", {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}, {"Express", Mode::Express}});
    ComponentRegistry::Register<Target>("Target")
        .Field("hits", &Target::hits)
        .Method("Hit", &Target::Hit)
        .Method("SetLevel", &Target::SetLevel)
        .Method("SetValue", &Target::SetValue)
        .Method("SetText", &Target::SetText)
        .Method("SetFlag", &Target::SetFlag);
    ComponentRegistry::Register<AllTypes>("AllTypes")
        .Field("b", &AllTypes::b)
        .Field("i", &AllTypes::i)
        .Field("f", &AllTypes::f)
        .Field("d", &AllTypes::d)
        .Field("s", &AllTypes::s)
        .Field("v2", &AllTypes::v2)
        .Field("v3", &AllTypes::v3)
        .Field("q", &AllTypes::q)
        .Field("c", &AllTypes::c)
        .Field("mode", &AllTypes::mode)
        .Field("ints", &AllTypes::ints)
        .Field("strs", &AllTypes::strs)
        .Field("points", &AllTypes::points)
        .Field("grid", &AllTypes::grid)
        .Field("stop", &AllTypes::stop)
        .Field("stops", &AllTypes::stops)
        .Field("go", &AllTypes::go)
        .Field("tr", &AllTypes::tr)
        .Field("target", &AllTypes::target)
        .Field("gos", &AllTypes::gos)
        .Field("clicked", &AllTypes::clicked)
        .Field("changed", &AllTypes::changed)
        .Property("clamped", &AllTypes::clamped, &AllTypes::SetClamped);
}
