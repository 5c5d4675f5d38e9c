/*
 * Gives each live object a slot in one process-wide table and bumps the slot's generation on
 * release, so handles to the former owner stop matching once the slot is reused.
 */
#include "engine/core/Object.h"

namespace nova {

Object::Object() { ObjectTable::Register(this); }
Object::~Object() { ObjectTable::Unregister(this); }

std::vector<ObjectTable::Entry>& ObjectTable::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<std::uint32_t>& ObjectTable::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

void ObjectTable::Register(Object* o) {
    auto& entries = Entries();
    auto& free = FreeSlots();
    std::uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.push_back({});
        // push_back may have moved the storage, so the pointer and size that Resolve reads are
        // refreshed here; reusing a free slot moves nothing.
        data_ = entries.data();
        size_ = entries.size();
    }
    entries[slot].object = o;
    o->slot_ = slot;
    o->generation_ = entries[slot].generation;
}

void ObjectTable::Unregister(Object* o) {
    auto& entries = Entries();
    if (o->slot_ >= entries.size() || entries[o->slot_].object != o) return;
    entries[o->slot_].object = nullptr;
    ++entries[o->slot_].generation;
    FreeSlots().push_back(o->slot_);
}

std::size_t ObjectTable::LiveCount() { return Entries().size() - FreeSlots().size(); }

}  // namespace nova
