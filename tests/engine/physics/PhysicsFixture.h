#pragma once
// Shared pieces of the physics tests: Touch records every physics callback as
// "object.Enter(other)" in one list and runs optional hooks; the fixture steps exactly one fixed
// step per frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/Harness.h"

using Seq = std::vector<std::string>;

inline Seq& Touches() {
    static Seq touches;
    return touches;
}

class Touch : public Component {
public:
    std::function<void(Touch&, Collider&)> onEnter, onExit;
    std::function<void(Touch&, const Collision&)> onCollision;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override {
        Record("Enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay(Collider& other) override { Record("Stay", other); }
    void OnTriggerExit(Collider& other) override {
        Record("Exit", other);
        if (onExit) onExit(*this, other);
    }
    void OnCollisionEnter(const Collision& c) override {
        Record("Collision", *c.collider);
        collisions.push_back(c);
        if (onCollision) onCollision(*this, c);
    }

private:
    void Record(const char* what, Collider& other) {
        Touches().push_back(gameObject->name + "." + what + "(" + other.gameObject->name + ")");
    }
};

// "zone" + 7 without the string temporaries GCC's -O3 -Wrestrict misreads.
inline std::string Named(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

class PhysicsTest : public ::testing::Test {
protected:
    // 0.02 s frames: one fixed step each.
    Harness h{0.02f};

    void SetUp() override {
        Physics::Install();
        Touches().clear();
    }

    Seq Take() {
        Seq s;
        s.swap(Touches());
        return s;
    }

    static GameObject* Zone(const std::string& name, Vector3 pos, Vector3 size = {2, 2, 2}, bool trigger = true,
                            Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform->localPosition = pos;
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        go->AddComponent<Touch>();
        return go;
    }

    // A kinematic body with a box, moved by its transform like the train on its track.
    static GameObject* Train(const std::string& name, Vector3 pos, Vector3 size = {1, 1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->transform->localPosition = pos;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        go->AddComponent<BoxCollider>()->size = size;
        go->AddComponent<Touch>();
        return go;
    }

    static size_t Count(const Seq& s, const std::string& item) { return std::count(s.begin(), s.end(), item); }
};
