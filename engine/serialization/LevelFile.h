#pragma once
// Level files (assets/levels/NN.json) are compact: tracks as control points, junctions joining a
// point of one track to a point of a branch, and zones and decorations placed by distance along a
// named track. ToSceneEntry turns one into an ordinary scene object entry that SceneBuilder builds;
// a scene includes a level with {"level": "01", "name": "Level1", "active": false}.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class LevelFile {
public:
    // Pairs (pointer in the generated entry, pointer in the level file), so an error found while
    // building the entry can name the place in the level file.
    using SourceMap = std::vector<std::pair<std::string, std::string>>;

    // Throws LoadError naming the file and the JSON path for anything malformed.
    static nlohmann::json ToSceneEntry(const nlohmann::json& level, const std::string& file, SourceMap* map = nullptr);
    // The level file's pointer for a pointer into the generated entry ("" when nothing maps).
    static std::string SourcePointer(const SourceMap& map, const std::string& generated);
};
