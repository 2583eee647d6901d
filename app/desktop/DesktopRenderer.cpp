#include "app/desktop/DesktopRenderer.h"

#include <algorithm>
#include <chrono>

#include "app/desktop/Gl.h"
#include "app/runner/InstallLayout.h"
#include "engine/core/Application.h"
#include "engine/serialization/SceneLoader.h"

namespace {
// Samples per pixel for the graphics quality (the menu's low 1, medium 3, high 6).
int SamplesFor(int quality) { return quality <= 1 ? 0 : quality <= 4 ? 2 : 4; }
}  // namespace

DesktopRenderer::DesktopRenderer() : ui_(text_, gpu_) {
    text_.Open();
    // The run's assets (--assets, or the installed ones); a renderer made before any run has
    // loaded them looks where a run would.
    std::string assets = SceneLoader::assetRoot();
    if (assets.empty()) assets = InstallLayout::DataRoot() + "/assets";
    ui_.sprites().folder = assets + "/sprites";
    textures_.folder = assets + "/textures";
    scene_.SetTextures(&textures_, &gpu_);
}

void DesktopRenderer::Render(int width, int height) {
    auto start = std::chrono::steady_clock::now();
    width = std::max(1, width);
    height = std::max(1, height);
    target_.Begin(width, height, SamplesFor(QualitySettings::GetQualityLevel()), smoothing_);
    scene_.SetWorldMeshes(tracks_.Update());
    scene_.Render(width, height);
    target_.EndScene();
    ui_.Render(width, height, scene_.labels());
    text_.EndFrame();
    gpu_.EndFrame();
    ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
