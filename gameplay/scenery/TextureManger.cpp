/*
 * On enable, the stored level mode becomes an index into the texture list and into the terrain or
 * water list. Textures and tiling are written to the materials themselves, so whatever shares a
 * material changes with it. A missing texture set skips only the textures; tiling and the scenery
 * variant are still applied.
 */
#include "gameplay/scenery/TextureManger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/serialization/ComponentRegistry.h"
#include "progress/PrefsManager.h"

namespace {
// Empty material slots are skipped, so a scene need not fill every one.
void SetTexture(Material* m, const Texture& t) {
    if (m) m->mainTexture = t;
}
void SetTiling(Material* m, float repeats) {
    if (m) m->mainTextureScale = {repeats, repeats};
}
// Only the upper bound is checked here; the caller must rule out a negative m, as OnEnable does. A
// short list or an empty entry shows nothing.
void ShowEntry(const std::vector<Ref<GameObject>>& list, int m) {
    if (m < static_cast<int>(list.size()) && list[m]) list[m]->SetActive(true);
}
}  // namespace

void LevelTexture::Fields(RecordRegistrar<LevelTexture>& r) {
    r.Field("rock", &LevelTexture::rock)
        .Field("path", &LevelTexture::path)
        .Field("pathUnder", &LevelTexture::pathUnder)
        .Field("ParkingPoint", &LevelTexture::ParkingPoint)
        .Field("Tree", &LevelTexture::Tree)
        .Field("wall2", &LevelTexture::wall2)
        .Field("wall3", &LevelTexture::wall3);
}

void TextureManger::Register() {
    ComponentRegistry::Register<TextureManger>("TextureManger")
        .Field("Allleveltexture", &TextureManger::Allleveltexture)
        .Field("rock", &TextureManger::rock)
        .Field("rock2", &TextureManger::rock2)
        .Field("ROCK3", &TextureManger::ROCK3)
        .Field("rock4", &TextureManger::rock4)
        .Field("rock5", &TextureManger::rock5)
        .Field("path", &TextureManger::path)
        .Field("path3", &TextureManger::path3)
        .Field("path2", &TextureManger::path2)
        .Field("pathunder", &TextureManger::pathunder)
        .Field("parkingPoint", &TextureManger::parkingPoint)
        .Field("tree", &TextureManger::tree)
        .Field("wall2", &TextureManger::wall2)
        .Field("wall3", &TextureManger::wall3)
        .Field("Terrian1", &TextureManger::Terrian1)
        .Field("WaterLevel", &TextureManger::WaterLevel);
}

// Decides which list OnEnable uses: level 6 takes Terrian1, level 7 takes WaterLevel.
bool TextureManger::IsTerrainLevel(int level) {
    return level == 4 || level == 5 || level == 6 || level == 8 || level == 10;
}

void TextureManger::OnEnable() {
    const int m = PrefsManager::GetLevelMode();
    // The mode screen stores only sets 0 to 2; anything else leaves the scenery as it is.
    if (m < 0 || m > 2) {
        Debug::LogWarning("TextureManger: no textures for level set " + std::to_string(m));
        return;
    }
    // With two sets in the scene, m = 2 lands here and the materials keep their textures.
    if (m >= static_cast<int>(Allleveltexture.size())) {
        Debug::LogWarning("TextureManger: the scene has no textures for level set " + std::to_string(m));
    } else {
        const LevelTexture& T = Allleveltexture[m];
        for (Material* r : {rock, rock2, ROCK3, rock4, rock5}) SetTexture(r, T.rock);
        for (Material* p : {path, path2, path3}) SetTexture(p, T.path);
        SetTexture(pathunder, T.pathUnder);
        SetTexture(parkingPoint, T.ParkingPoint);
        SetTexture(tree, T.Tree);
        SetTexture(wall2, T.wall2);
        SetTexture(wall3, T.wall3);
    }
    // Set 1 repeats the texture 10 times on the first three rock materials, the other sets 5
    // times; rock4 and rock5 stay at 5.
    const float rockTiles = m == 1 ? 10.0f : 5.0f;
    for (Material* r : {rock, rock2, ROCK3}) SetTiling(r, rockTiles);
    for (Material* r : {rock4, rock5}) SetTiling(r, 5.0f);
    SetTiling(parkingPoint, 10.0f);
    // This only switches an entry on, so the variants not chosen must already be hidden.
    ShowEntry(IsTerrainLevel(PrefsManager::GetCurrentLevel()) ? Terrian1 : WaterLevel, m);
}
