#pragma once
// Test components for the core tests: Probe records its callbacks as "object.Callback" in one shared
// list and runs optional hooks; Quiet overrides no per-frame callback; Host only owns routines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/Harness.h"

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public Component {
public:
    using Hook = std::function<void(Probe&)>;
    Hook onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    float fixedDeltaSeen = -1;

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override {
        ++updates;
        Record("Update", onUpdate);
    }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override {
        ++fixedUpdates;
        fixedDeltaSeen = Time::deltaTime;
    }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    void Record(const char* what, const Hook& hook) {
        Calls().push_back(gameObject->name + "." + what);
        if (hook) hook(*this);
    }
};

class Quiet : public Component {
public:
    void Awake() override { Calls().push_back(gameObject->name + ".Awake"); }
};

class Host : public Component {};

// An inactive object with a probe, so hooks can be set before Awake runs.
inline Probe* InactiveProbe(const std::string& name, GameObject** out = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    if (out) *out = go;
    return go->AddComponent<Probe>();
}

// A clean world and an empty call list for every test.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() { Calls().clear(); }
    Harness h;
    using Seq = std::vector<std::string>;
    // The calls recorded since the last Take.
    Seq Take() { return std::exchange(Calls(), {}); }
};
