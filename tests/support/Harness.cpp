#include "tests/support/Harness.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

Harness::Harness(float ft) : frameTime(ft) {
    Engine::Reset();
    Log::StartCapture();
    char tmpl[] = "/tmp/jx-test-XXXXXX";
    dataDir = mkdtemp(tmpl);
    Application::persistentDataPath = dataDir;
    Application::openedURLs.clear();
    Application::urlOpener = [](const std::string&) { return true; };
}

Harness::~Harness() {
    Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Step(frameTime);
}

void Harness::StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / frameTime))); }
