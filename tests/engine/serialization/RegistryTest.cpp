#include <gtest/gtest.h>

#include "engine/serialization/ComponentRegistry.h"

namespace {
enum class Mode { Slow, Fast };
struct Stop {
    std::string name;
    float at = 0;
    static void Fields(RecordRegistrar<Stop>& r) { r.Field("name", &Stop::name).Field("at", &Stop::at); }
};
class Probe : public Component {
public:
    float speed = 1;
    Mode mode = Mode::Slow;
    std::vector<Ref<GameObject>> lamps;
    std::vector<Stop> stops;
    Ref<Probe> other;
    Event<float> changed;
    int calls = 0;
    void Go() { ++calls; }
    void SetLevel(int l) { calls = l; }
    float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s; }
};
}  // namespace

TEST(ComponentRegistry, DeclaresFieldsAndMethods) {
    ComponentRegistry::Enum<Mode>({{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
    ComponentRegistry::Register<Probe>("RegistryProbe")
        .Field("speed", &Probe::speed)
        .Field("mode", &Probe::mode)
        .Field("lamps", &Probe::lamps)
        .Field("stops", &Probe::stops)
        .Field("other", &Probe::other)
        .Field("changed", &Probe::changed)
        .Property("speedProp", &Probe::Speed, &Probe::SetSpeed)
        .Method("Go", &Probe::Go)
        .Method("SetLevel", &Probe::SetLevel);
    const ComponentType* t = ComponentRegistry::Find("RegistryProbe");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fields.size(), 7u);
    EXPECT_EQ(t->FindField("stops")->type->kind, FieldKind::List);
    EXPECT_EQ(t->FindField("stops")->type->element()->kind, FieldKind::Record);
    EXPECT_EQ(t->FindMethod("SetLevel")->param, MethodArg::Int);
}
