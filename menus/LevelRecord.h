#pragma once
// A level tile's record: its star rating lit in its three stars and its best time ("BEST 01:23"),
// read from the progress store whenever the list shows; nothing until the level is won.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Image;
class Text;

class LevelRecord : public Component {
public:
    static void Register();

    int level = 1;
    std::vector<Ref<Image>> stars;
    Ref<Text> bestTime;

    void OnEnable() override;
};
