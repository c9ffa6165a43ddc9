#pragma once
// The scene's 3D physics: queries, layers, gravity and the fixed step.
//
// Queries see the colliders of active objects, filtered by a layer mask and a trigger policy (by
// default triggers are ignored). Overlap queries fill caller-owned buffers and never allocate; they
// report at most the buffer's size, in the order found. Transforms are read into the physics world
// once a frame (on the first query), at every fixed step, when a collider is enabled and when
// SyncTransforms is called; a collider moved and queried within the same frame needs SyncTransforms.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

class Physics {
public:
    static constexpr uint32_t DefaultRaycastLayers = Layers::DefaultRaycastLayers;
    static constexpr uint32_t AllLayers = ~0u;
    static constexpr float kInfinity = INFINITY;

    // First hit along the ray (direction need not be normalised).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first, at most results.size(); returns the count.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
               uint32_t layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // First hit of a sphere swept along the ray; a collider the sphere starts in may be reported at
    // distance 0.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere / the oriented box (half extents in the box's axes).
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     uint32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                  std::span<Collider*> results,
                                  const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                  uint32_t layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*>
    OverlapSphere(const Vector3& position, float radius, uint32_t layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*>
    OverlapBox(const Vector3& center, const Vector3& halfExtents,
               const Quaternion& orientation = Quaternion(1, 0, 0, 0), uint32_t layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    [[nodiscard]] static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Whether queries with UseGlobal see triggers; false unless set.
    [[nodiscard]] static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The collision matrix: bodies and controllers on ignored layer pairs pass through each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Wakes the sleeping bodies whose bounds touch the box. Bodies on static colliders and mesh parts
    // that are moved, replaced or removed are woken without it.
    static void WakeBodiesInBounds(const Vector3& min, const Vector3& max);

    // Change stamps, for callers that repeat one query over a region that rarely changes: a stamp read
    // after a query, then GeometryChangedSince(stamp, ...) false for the query's box and layers, means
    // the query would answer as it did. A collider or body on one of `layerMask`'s layers that came,
    // went or moved where it touches the oriented box since `stamp` makes it true, and so does a change
    // of the trigger policy or of a mesh's solid test; a stamp older than the changes kept gives true.
    // Both read this frame's transforms in first, as a query does.
    [[nodiscard]] static uint64_t GeometryStamp();
    [[nodiscard]] static bool GeometryChangedSince(uint64_t stamp, const Vector3& center,
                                                   const Vector3& halfExtents, const Quaternion& orientation,
                                                   uint32_t layerMask);

    // Reads every collider's transform into the physics world now.
    static void SyncTransforms();
    // One fixed step: transforms in, simulate `step` seconds, dynamic bodies' transforms out, contacts
    // gathered. The application runs it at the start of each fixed step.
    static void Simulate(float step);
    // Sends the trigger and collision callbacks gathered by the last Simulate (after FixedUpdate).
    static void DispatchEvents();
    // Forgets every body, collider and setting (tests, application shutdown).
    static void Reset();
};

} // namespace Engine
