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
    // deferred: where a link into content not built yet goes (it is resolved when that content is);
    // without it such a link is dangling.
    LinkResolver(const std::vector<scene_nodes::ObjNode*>& scopes, const std::map<std::string, Object*>& remap,
                 bool handles, DeferredLinks deferred = nullptr);

    // Resolves and clears links.
    void Resolve(PendingLinks& links);

private:
    void ResolveRef(const PendingRef& r);
    void ResolveBinding(const PendingBinding& b);
    Object* ResolveTarget(const std::string& text, int scope, const std::string& file, const std::string& pointer,
                          std::string& typeName, GameObject*& object);
    GameObject* FindPath(const std::string& path, int scope) const;
    // The object with content not built yet that the path leads into, with the path from the scene's
    // roots to the target; null when the path goes nowhere.
    GameObject* PendingAlong(const std::string& path, int scope, std::string& fullPath) const;
    // A link whose target is not built yet goes to that content's list, named from the scene's roots.
    bool Defer(const std::string& text, int scope, const std::string& typeName, PendingRef* ref,
               PendingBinding* binding);
    [[noreturn]] static void Fail(const std::string& file, const std::string& pointer, const std::string& message);

    const std::vector<scene_nodes::ObjNode*>& scopes_;
    const std::map<std::string, Object*>& remap_;
    bool handles_;
    DeferredLinks deferred_;
};
