#pragma once
// One row of the more-games list: the game's icon, its name and the button that opens its page.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Button;
class Image;
class Text;

class ItemView : public Component {
public:
    static void Register();
    Ref<Image> icon;
    Ref<Text> appName;
    Ref<Button> btn;
};
