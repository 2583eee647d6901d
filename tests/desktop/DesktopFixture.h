#pragma once
// A headless world drawn by the GPU renderer through the process's headless GL context (EGL,
// Mesa), read back after each frame, and helpers to read regions of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/GlContext.h"
#include "app/desktop/Snapshot.h"
#include "engine/core/Application.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/Harness.h"

struct Rgb {
    int r, g, b;
    static Rgb Of(uint32_t p) {
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
};

class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        Resize(1280, 720);
    }
    void TearDown() override {
        // JX_TEST_PNG_DIR=/tmp keeps each test's last picture for a look.
        if (const char* dir = std::getenv("JX_TEST_PNG_DIR"))
            buf.WritePng(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                         ".png");
        Screen::width = 1280;
        Screen::height = 720;
    }
    void Resize(int w, int h) {
        width = w;
        height = h;
        Screen::width = w;
        Screen::height = h;
    }
    void Render() {
        renderer.Render(width, height);
        renderer.Read(buf);
    }
    // A pixel by canvas-like coordinates: origin bottom-left, Y up.
    Rgb AtBottomLeft(int x, int y) const { return Rgb::Of(buf.At(x, buf.height - 1 - y)); }
    // Pixels in a box (top-left origin, exclusive) that differ from the colour c.
    int CountNot(int x0, int y0, int x1, int y1, uint32_t c) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += buf.At(x, y) != c;
        return n;
    }

    // Made current before the renderer (a member below) makes its GL objects.
    struct Gl {
        Gl() { EXPECT_NE(GlContext::Shared(&why), nullptr) << why; }
        std::string why;
    };
    Harness h;
    Gl gl;
    int width = 1280, height = 720;
    Snapshot buf;
    DesktopRenderer renderer;
};
