#pragma once
// Models by name, each read once from <root>/NAME.glb and shared by every renderer naming it. A
// model that is missing or does not load logs one line and becomes a grey box, so a broken file
// shows where it stands instead of stopping the game.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

class ModelLibrary {
public:
    // The folder the models are read from (the scene loader sets <assets>/models).
    static void SetRoot(const std::string& folder);
    static const std::string& root();
    // Never null: the stand-in box when the file does not load.
    static std::shared_ptr<const Mesh> Get(const std::string& name);
    // Forgets every model read (between test cases, or after the files changed).
    static void Clear();
};
