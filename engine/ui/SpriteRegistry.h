#pragma once
// Sprites made while the game runs (downloaded icons), by name. A renderer looks a sprite's name
// up here before its asset folder, so an Image shows a registered picture like any other sprite.
// Registering a name again replaces its picture everywhere it is shown. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePicture.h"

class SpriteRegistry {
public:
    // Returns a sprite naming the picture, its size set.
    static Sprite Add(const std::string& name, SpritePicture picture);
    static const SpritePicture* Find(const std::string& name);
    static void Remove(const std::string& name);
    static void Clear();
    static std::size_t Count();
    // Pixels held by the pictures whose names start with `prefix`.
    static std::size_t PixelsUnder(std::string_view prefix);
};
