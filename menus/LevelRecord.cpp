/*
 * Fills a level tile from the progress store each time it is enabled, so a list shown again picks
 * up new results.
 */
#include "menus/LevelRecord.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/PrefsManager.h"

void LevelRecord::Register() {
    ComponentRegistry::Register<LevelRecord>("LevelRecord")
        .Field("level", &LevelRecord::level)
        .Field("stars", &LevelRecord::stars)
        .Field("bestTime", &LevelRecord::bestTime);
}

void LevelRecord::OnEnable() {
    const int best = PrefsManager::GetBestTime(level), rating = PrefsManager::GetLevelStars(level);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        stars[i]->gameObject->SetActive(best > 0);
        // Indexes below the rating turn gold: a rating of 2 lights stars 0 and 1 and leaves star 2
        // a faint black.
        stars[i]->color = static_cast<int>(i) < rating ? Color(1.0f, 0.84f, 0.0f, 1.0f) : Color(0, 0, 0, 0.45f);
    }
    if (!bestTime) return;
    // Starts empty so a level without a best time clears the label; 83 seconds gives "BEST 01:23".
    char buf[32] = "";
    if (best > 0) std::snprintf(buf, sizeof buf, "BEST %02d:%02d", best / 60, best % 60);
    bestTime->text = buf;
}
