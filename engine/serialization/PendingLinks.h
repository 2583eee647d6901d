#pragma once
// References and event bindings read in the first loading pass; they are resolved once every object
// of the file exists.
#include <functional>
#include <string>
#include <vector>

#include "engine/serialization/FieldType.h"

struct PendingRef {
    std::string text;  // "#path/to/object[:Type]"
    std::string file;
    std::string pointer;
    int scope = 0;
    const FieldType* type = nullptr;
    std::function<bool(Object*)> assign;
    ObjectId owner;  // the component holding the field (none for an object's own keys)
};

struct PendingBinding {
    std::string target;  // "#path[:Type]"
    std::string method;
    bool hasArg = false;
    MethodArg arg;
    std::string file;
    std::string pointer;  // of the binding entry
    int scope = 0;
    void* event = nullptr;
    const FieldType* eventType = nullptr;
    ObjectId owner;  // the component holding the event
};

struct PendingLinks {
    std::vector<PendingRef> refs;
    std::vector<PendingBinding> bindings;
};

class GameObject;
// Where the links into content not built yet wait (GameObject::DeferContent): the list of the
// object whose content holds the target, or null when there is no such object.
using DeferredLinks = std::function<PendingLinks*(GameObject* pending)>;
