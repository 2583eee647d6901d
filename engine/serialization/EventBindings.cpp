/*
 * Keeps one process-wide list of binding records in the order they were added. Records whose owner
 * no longer resolves are dropped when the list reaches a threshold or is counted.
 */
#include "engine/serialization/EventBindings.h"

namespace {
std::vector<BindingRecord> gRecords;
size_t gPruneAt = 256;

void Prune() {
    std::erase_if(gRecords, [](const BindingRecord& r) { return !Object::Resolve(r.owner); });
    // With 300 survivors the next prune waits for 600 records, so a growing list is not rescanned
    // on each Add.
    gPruneAt = std::max<size_t>(256, gRecords.size() * 2);
}
}  // namespace

void EventBindings::Add(BindingRecord record) {
    if (gRecords.size() >= gPruneAt) Prune();
    gRecords.push_back(std::move(record));
}

std::vector<BindingRecord> EventBindings::For(ObjectId owner, const void* event) {
    std::vector<BindingRecord> out;
    for (const BindingRecord& r : gRecords)
        if (r.owner == owner && r.event == event) out.push_back(r);
    return out;
}

size_t EventBindings::Count() {
    Prune();
    return gRecords.size();
}

void EventBindings::Clear() { gRecords.clear(); }
