/*
 * Renders strings once with SDL_ttf and keeps their alpha in a map keyed by text, size, weight,
 * wrap and alignment. Open must succeed before Get returns anything. Get stamps each mask with the
 * current frame, and EndFrame advances that frame and erases stale masks, so a returned pointer
 * should not be kept past EndFrame.
 */
#include "app/desktop/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kKeepFrames = 120;
}  // namespace

TextCache::~TextCache() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
    if (initedTtf_) TTF_Quit();
}

bool TextCache::Open() {
    if (regular_) return true;
    if (!initedTtf_) {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("Desktop: fonts unavailable, texts are not drawn (") + TTF_GetError() + ")");
            return false;
        }
        initedTtf_ = true;
    }
    regular_ = TTF_OpenFont(kRegular, 16);
    bold_ = TTF_OpenFont(kBold, 16);
    // Only the regular font is required. After a failure the library stays initialised, and a
    // later call tries the files again.
    if (!regular_) {
        Debug::LogError(std::string("Desktop: font ") + kRegular + " not found, texts are not drawn");
        if (bold_) TTF_CloseFont(bold_);
        bold_ = nullptr;
        return false;
    }
    return true;
}

const TextCache::Mask* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) {
    if (!regular_ || text.empty() || pixelSize < 1) return nullptr;
    // Clamped before the key is made, so sizes 400 and 500 share one mask.
    pixelSize = std::min(pixelSize, 400);
    wrapWidth = std::max(0, wrapWidth);
    Key key{text, pixelSize, bold, wrapWidth, static_cast<int>(align)};
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // Without a bold font, bold text falls back to regular but keeps its own cache entry.
    TTF_Font* font = bold && bold_ ? bold_ : regular_;
    TTF_SetFontSize(font, pixelSize);
    TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrapWidth));
    if (!s) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return nullptr;
    Mask m;
    m.width = argb->w;
    m.height = argb->h;
    m.lastUsed = frame_;
    // A text rendered again after being dropped gets a new serial, so an old texture is not
    // mistaken for it.
    m.serial = ++made_;
    m.alpha.resize(static_cast<size_t>(m.width) * m.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < m.height; ++y) {
        // Rows are stepped by pitch, which may be wider than width * 4. The text is drawn white,
        // so its shape is in the top byte, alpha.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < m.width; ++x)
            m.alpha[static_cast<size_t>(y) * m.width + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return &cache_.emplace(std::move(key), std::move(m)).first->second;
}

void TextCache::EndFrame() {
    ++frame_;
    // Sweeps every 30 frames: a mask last used in frame 10 survives the sweep at 120 (age 110) and
    // goes at 150 (age 140).
    if (frame_ % 30 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? cache_.erase(it) : std::next(it);
}
