#pragma once
// Internal to engine/physics: the most recent changes of the colliders' geometry (a collider or body
// added, removed or moved), each with its layers and the bounds it covered, so that a caller who looked at
// a region at some stamp can tell whether it must look again.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine::PhysicsInternal {

class GeometryChanges {
public:
    // Changes kept; a caller whose stamp is older than all of them is told that its region changed.
    static constexpr size_t kKept = 1024;

    // The stamp of the newest change; it only ever grows.
    [[nodiscard]] uint64_t Stamp() const { return m_Stamp; }
    void Note(uint32_t layers, const Vector3& min, const Vector3& max);
    // Every layer everywhere: for changes of what queries see that are not one collider's.
    void NoteEverything();
    // Whether a change after `stamp` on one of `layers` touched the box from `min` to `max`.
    [[nodiscard]] bool ChangedSince(uint64_t stamp, uint32_t layers, const Vector3& min,
                                    const Vector3& max) const;

private:
    struct Change {
        uint32_t layers = 0;
        Vector3 min{0.0f};
        Vector3 max{0.0f};
    };
    std::array<Change, kKept> m_Changes{};
    uint64_t m_Stamp = 0;
};

} // namespace Engine::PhysicsInternal
