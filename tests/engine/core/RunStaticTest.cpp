#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunStatic.h"
#include "tests/support/Harness.h"

namespace {
struct Published : Component {
    static inline SceneInstance<Published> instance;
    static inline RunStatic<bool> flag = true;
    static inline RunStatic<std::vector<int>> seen;
    static inline RunStatic<Event<int>> raised;
};
}  // namespace

// What a run sets reads and writes like the plain value, and the next run's reset puts back the
// first value of each kind: a live instance, a flag, a list, a listener.
TEST(RunStatic, ARunsValuesAreGoneAtTheNextReset) {
    Harness h;
    auto* p = GameObject::Create("p")->AddComponent<Published>();
    Published::instance = p;
    Published::flag = false;
    Published::seen.push_back(3);
    int got = 0;
    Published::raised.AddListener([&](int v) { got = v; });
    Published::raised.Invoke(7);
    EXPECT_EQ(got, 7);
    EXPECT_EQ(Published::instance->gameObject->name, "p");
    EXPECT_TRUE(Published::instance == p);
    EXPECT_FALSE(Published::flag);

    Engine::Reset();
    EXPECT_EQ(Published::instance, nullptr);
    EXPECT_TRUE(Published::flag);
    EXPECT_TRUE(Published::seen.empty());
    EXPECT_EQ(Published::raised.GetListenerCount(), 0u);
}
