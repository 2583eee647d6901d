// Event<...>: listeners added, removed and called, also while the event is being raised.
#include "engine/core/Event.h"
#include "tests/engine/core/Probe.h"

namespace {

using EventTest = CoreTest;

TEST_F(EventTest, ListenersAreCalledInOrderUntilRemoved) {
    Event<int, const std::string&> e;
    std::vector<std::string> got;
    uint32_t first = e.AddListener([&](int n, const std::string& s) { got.push_back("1:" + s + std::to_string(n)); });
    e.AddListener([&](int n, const std::string& s) { got.push_back("2:" + s + std::to_string(n)); });
    e.Invoke(7, "x");
    e.RemoveListener(first);
    e.RemoveListener(12345);  // unknown ids are ignored
    e.Invoke(8, "y");
    e.RemoveAllListeners();
    e.Invoke(9, "z");
    EXPECT_EQ(got, (Seq{"1:x7", "2:x7", "2:y8"}));
    EXPECT_EQ(e.GetListenerCount(), 0u);
}

TEST_F(EventTest, ListenerBoundToAnOwnerIsDroppedWhenTheOwnerDies) {
    Event<> e;
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<Host>();
    int owned = 0, free = 0;
    e.AddListener([&] { ++owned; }, owner);
    e.AddListener([&] { ++free; });
    e.Invoke();
    Destroy(go);
    h.Step();
    e.Invoke();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(free, 2);
    EXPECT_EQ(e.GetListenerCount(), 1u);
}

// What a listener does to the list while the event is raised; the rest of this call sees it except
// for listeners added during it, which wait for the next one.
TEST_F(EventTest, ChangesDuringInvoke) {
    struct Case {
        const char* name;
        int action;  // 0 removes itself, 1 removes the next one, 2 removes all, 3 adds one
        Seq firstCall, secondCall;
    } cases[] = {
        {"remove itself", 0, {"a", "b", "c"}, {"a", "c"}},
        {"remove a later one", 1, {"a", "b"}, {"a", "b"}},
        {"remove all", 2, {"a", "b"}, {}},
        {"add one", 3, {"a", "b", "c"}, {"a", "b", "c", "added"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> e;
        Seq got;
        uint32_t idB = 0, idC = 0;
        bool acted = false;
        e.AddListener([&] { got.push_back("a"); });
        idB = e.AddListener([&] {
            got.push_back("b");
            if (acted) return;
            acted = true;
            switch (c.action) {
                case 0:
                    e.RemoveListener(idB);
                    break;
                case 1:
                    e.RemoveListener(idC);
                    break;
                case 2:
                    e.RemoveAllListeners();
                    break;
                case 3:
                    e.AddListener([&] { got.push_back("added"); });
                    break;
            }
        });
        idC = e.AddListener([&] { got.push_back("c"); });
        e.Invoke();
        EXPECT_EQ(got, c.firstCall);
        got.clear();
        e.Invoke();
        EXPECT_EQ(got, c.secondCall);
    }
}

}  // namespace
