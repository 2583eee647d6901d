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
