#pragma once
// The second loading pass: once every object of a file exists, the references and event bindings
// the first pass collected are resolved by path ("#a/b:Type") or, in copies, by handle. A problem
// throws LoadError naming the file and JSON path of the reference.
#include <map>
#include <string>
#include <vector>

#include "engine/serialization/PendingLinks.h"
#include "engine/serialization/SceneNodes.h"

class GameObject;
class Object;

class LinkResolver {
public:
    // scopes[scope]: the node of a prefab or level (scope > 0) whose object relative references start
    // from. remap: "@id" of an original -> its copy. handles: "#@index.generation" references are
    // allowed (copies).
    LinkResolver(const std::vector<scene_nodes::ObjNode*>& scopes, const std::map<std::string, Object*>& remap,
                 bool handles);

    // Resolves and clears links.
    void Resolve(PendingLinks& links);

private:
    void ResolveRef(const PendingRef& r);
    void ResolveBinding(const PendingBinding& b);
    Object* ResolveTarget(const std::string& text, int scope, const std::string& file, const std::string& pointer,
                          std::string& typeName, GameObject*& object);
    GameObject* FindPath(const std::string& path, int scope) const;
    [[noreturn]] static void Fail(const std::string& file, const std::string& pointer, const std::string& message);

    const std::vector<scene_nodes::ObjNode*>& scopes_;
    const std::map<std::string, Object*>& remap_;
    bool handles_;
};
