/*
 * Hands out table slots to engine objects and takes them back through a free list threaded through
 * the entries. The constructor claims a slot, and the first retirement, early or in the
 * destructor, gives it up.
 */
#include "engine/core/Ref.h"

namespace Engine {

// Slot 0 is never used, so a default handle is always none.
std::vector<ObjectTable::Entry> ObjectTable::s_Entries(1);
uint32_t ObjectTable::s_FreeHead = 0;
size_t ObjectTable::s_Live = 0;

uint32_t ObjectTable::Add(EngineObject* object, uint32_t& generation) {
    uint32_t slot;
    if (s_FreeHead != 0) {
        slot = s_FreeHead;
        s_FreeHead = s_Entries[slot].nextFree;
    } else {
        slot = static_cast<uint32_t>(s_Entries.size());
        s_Entries.push_back(Entry{});
    }
    Entry& e = s_Entries[slot];
    e.object = object;
    e.nextFree = 0;
    generation = e.generation;
    ++s_Live;
    return slot;
}

void ObjectTable::Retire(uint32_t slot) {
    if (slot == 0 || slot >= s_Entries.size() || s_Entries[slot].object == nullptr) {
        return;
    }
    Entry& e = s_Entries[slot];
    e.object = nullptr;
    ++e.generation;
    // A default handle has generation 0, so a counter that wraps skips it.
    if (e.generation == 0) {
        e.generation = 1;
    }
    e.nextFree = s_FreeHead;
    s_FreeHead = slot;
    --s_Live;
}

size_t ObjectTable::LiveCount() { return s_Live; }

namespace {
int32_t g_NextInstanceId = 1;
}

EngineObject::EngineObject() {
    m_Slot = ObjectTable::Add(this, m_Generation);
    m_InstanceId = g_NextInstanceId++;
}

EngineObject::~EngineObject() { RetireHandle(); }

void EngineObject::RetireHandle() {
    // After an early retirement the slot may already hold a new object; the generation check keeps
    // the destructor from retiring that one.
    if (IsAlive()) {
        ObjectTable::Retire(m_Slot);
    }
}

} // namespace Engine
