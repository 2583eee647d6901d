#pragma once
// A level file (levels/NN.json, see LevelFormat.md) turned into the object tree of an ordinary
// scene entry: tracks with their control points, junctions, zones placed by distance along a track,
// and plain objects. Part of SceneBuilder's first pass; it fails through the builder, naming the
// level file and the JSON path.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/serialization/FieldReader.h"
#include "engine/serialization/PendingLinks.h"
#include "engine/serialization/SceneNodes.h"

class GameObject;
class SceneBuilder;
class SplineTrack;

class LevelExpander {
public:
    using Doc = scene_nodes::Doc;
    using Src = scene_nodes::Src;
    using CompNode = scene_nodes::CompNode;
    using ObjNode = scene_nodes::ObjNode;

    // name: the level's file name ("01"); scope: the level's own reference scope; depth: nesting of
    // the including entry.
    LevelExpander(SceneBuilder& builder, const Doc& doc, const std::string& name, int scope, int depth);

    std::unique_ptr<ObjNode> Expand();

private:
    // A track's curve while its level is being read, to place zones by distance along it.
    struct ScratchTrack {
        std::string name;
        std::vector<Vector3> points;
        bool closed = false;
        GameObject* object = nullptr;
        SplineTrack* track = nullptr;
    };

    Src At(const nlohmann::json& value, const std::string& pointer) const { return {&value, &doc_, pointer, scope_}; }
    // A component the loader adds itself (a track's SplineTrack, a zone's BoxCollider).
    CompNode Added(const char* type, const Src& at);
    ObjNode& Group(const char* name);
    const nlohmann::json* Section(const char* key);
    void ReadTopKeys();

    void ReadTrack(const Src& at, ObjNode& group);
    void AddControlPoints(const Src& at, const ScratchTrack& track, ObjNode& node);
    ScratchTrack& FindTrack(const nlohmann::json& name, const Src& at);

    void ReadJunction(const Src& at, size_t index, ObjNode& group);
    // "track:index" into a reference to that control point; first gets its node.
    std::string JunctionPoint(const Src& at, ObjNode** node);

    void PlaceZones(ObjNode& group);
    void PlaceZone(const Src& at, size_t index, ObjNode& group);
    float ZoneDistance(const Src& at, float length);

    SceneBuilder& builder_;
    const Doc& doc_;
    std::string name_;
    int scope_;
    int depth_;
    PendingLinks scratchLinks_;  // a level's own keys hold no references
    FieldReader reader_{scratchLinks_};
    std::unique_ptr<ObjNode> root_;
    ObjNode* trackGroup_ = nullptr;
    std::vector<ScratchTrack> tracks_;
};
