#pragma once
// What a file bound to each event field, kept beside the listeners so copies (Instantiate) and dumps
// can write the bindings back. Listeners added by code are not recorded: they are not scene data.
#include <string>
#include <vector>

#include "engine/serialization/FieldType.h"

struct BindingRecord {
    ObjectId owner;  // the component holding the event
    const void* event = nullptr;
    ObjectId target;  // the component whose method is called
    std::string typeName;
    std::string method;
    bool hasArg = false;
    MethodArg arg;
};

class EventBindings {
public:
    static void Add(BindingRecord record);
    static std::vector<BindingRecord> For(ObjectId owner, const void* event);
    static size_t Count();
    static void Clear();
};
