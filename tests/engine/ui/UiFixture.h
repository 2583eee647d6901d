#pragma once
// A canvas at the reference size and helpers to place UI objects on it.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

class UiFixture : public ::testing::Test {
public:
    void SetUp() override {
        Screen::width = 1280;
        Screen::height = 720;
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
    }
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
    }

    // A rect of the given size whose centre sits at `centre` on the canvas (anchors bottom-left).
    GameObject* Place(const char* name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, (parent ? parent : canvasObject)->transform);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return go;
    }

    Harness h;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};
