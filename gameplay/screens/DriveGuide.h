#pragma once
// Guidance on the HUD that changes no rule: how far ahead the station, the next speed board, the
// next signal and the next hurdle are; from the brake board before the station, what the stop
// needs ("below 5") and whether the train is there yet; and an over-limit warning that flashes, so
// over-speed is not told by the read-out's colour alone.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class Text;
class TrainManager;

class DriveGuide : public Component {
public:
    static void Register();

    Ref<Text> aheadText;           // "STATION 420   LIMIT 30 IN 80   SIGNAL 120"
    Ref<Text> stopText;            // shown near the station
    Ref<Text> overText;            // the flashing over-limit warning
    Ref<GameObject> introCards;    // the distances wait while a level's intro card is up, where they sit
    float stopHintWithin = 50.0f;  // the brake board's distance before the station

    void Update() override;

    // Distance along the line to the nearest active zone with this tag ahead of the train's front
    // car (on its own line, within 600 units), or -1; `zone` gets that zone.
    static float Ahead(TrainManager* train, std::string_view tag, GameObject** zone = nullptr);

private:
    float flash_ = 0;
};
