#pragma once
// Query results and contact reports of the physics layer.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Collider;
class Rigidbody;

// Whether a query sees trigger colliders. UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    // The collider's object.
    Ref<Object> gameObject;
    // The attached body, and the object the hit belongs to: the body's object, else the collider's.
    Ref<Rigidbody> rigidbody;
    Ref<Object> bodyObject;
    int layer = 0;
};

struct ContactPoint {
    Vector3 point{0.0f};
    // Points out of the other collider, towards the one that receives the report.
    Vector3 normal{0.0f};
    // Negative while the colliders overlap.
    float separation = 0.0f;
};

// What OnCollisionEnter/Stay/Exit receive: the other side of the contact.
struct Collision {
    Ref<Collider> collider;
    Ref<Object> gameObject;
    Ref<Rigidbody> rigidbody;
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
    [[nodiscard]] int layer() const { return gameObject ? gameObject->layer() : 0; }
};

} // namespace Engine
