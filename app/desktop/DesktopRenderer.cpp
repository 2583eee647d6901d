#include "app/desktop/DesktopRenderer.h"

#include <chrono>

#include "app/desktop/PixelBuffer.h"
#include "app/runner/InstallLayout.h"
#include "engine/serialization/SceneLoader.h"

DesktopRenderer::DesktopRenderer() : ui_(text_) {
    text_.Open();
    // The run's assets (--assets, or the installed ones); a renderer made before any run has
    // loaded them looks where a run would.
    std::string assets = SceneLoader::assetRoot();
    if (assets.empty()) assets = InstallLayout::DataRoot() + "/assets";
    ui_.sprites().folder = assets + "/sprites";
    textures_.folder = assets + "/textures";
    scene_.SetTextures(&textures_);
}

void DesktopRenderer::Render(PixelBuffer& buf) {
    auto start = std::chrono::steady_clock::now();
    scene_.SetWorldMeshes(tracks_.Update());
    scene_.Render(buf);
    ui_.DrawLabels(buf, scene_.labels());
    ui_.Render(buf);
    text_.EndFrame();
    ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
