#include "app/desktop/DesktopRenderer.h"

#include <chrono>

#include "app/desktop/PixelBuffer.h"

#ifndef JX_SOURCE_DIR
#define JX_SOURCE_DIR "."
#endif

DesktopRenderer::DesktopRenderer() : ui_(text_) {
    text_.Open();
    ui_.sprites().folder = std::string(JX_SOURCE_DIR) + "/assets/sprites";
    textures_.folder = std::string(JX_SOURCE_DIR) + "/assets/textures";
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
