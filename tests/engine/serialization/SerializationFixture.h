#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tests/engine/serialization/TestComponents.h"
#include "tests/support/Harness.h"

class SerializationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        Target::awakes = 0;
        AllTypes::awakes = 0;
    }
    // A scene with the given objects array.
    bool Load(const std::string& objects) { return h.LoadScene("{\"objects\": " + objects + "}"); }
    static GameObject* Get(const std::string& path) {
        for (GameObject* go : AllGameObjects())
            if (go->path() == path) return go;
        return nullptr;
    }
    template <class T>
    static T* Comp(const std::string& path) {
        GameObject* go = Get(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    Harness h;
};
