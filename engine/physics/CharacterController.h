#pragma once
// A capsule moved by explicit displacement: it collides and slides along what it meets, climbs
// walkable slopes and steps up to stepOffset, treats steeper slopes as walls, and reports what it
// touched. The transform is the truth: moving it teleports the capsule, and the next Move starts there.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace Engine {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint32_t(a) | uint32_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint32_t(a) & uint32_t(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool Any(CollisionFlags f) {
    return f != CollisionFlags::None;
}

class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    // Moves by `motion` (world units) and returns what the capsule touched on the way.
    CollisionFlags Move(const Vector3& motion);

    [[nodiscard]] bool isGrounded() const { return Any(m_Flags & CollisionFlags::Below); }
    [[nodiscard]] CollisionFlags collisionFlags() const { return m_Flags; }
    // The displacement of the last Move per second of frame time.
    [[nodiscard]] const Vector3& velocity() const { return m_Velocity; }

    [[nodiscard]] float height() const { return m_Height; }
    void SetHeight(float h);
    [[nodiscard]] float radius() const { return m_Radius; }
    void SetRadius(float r);
    // The capsule's centre relative to the transform's position (not rotated).
    [[nodiscard]] const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& c);
    // Degrees: steeper ground can't be walked up.
    [[nodiscard]] float slopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    [[nodiscard]] float stepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    [[nodiscard]] float skinWidth() const { return m_SkinWidth; }
    void SetSkinWidth(float skin);

    float m_Height = 2.0f;
    float m_Radius = 0.5f;
    Vector3 m_Center{0.0f};
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_SkinWidth = 0.02f;

private:
    CollisionFlags m_Flags = CollisionFlags::None;
    Vector3 m_Velocity{0.0f};
    // Where the last Move left the capsule and what the world looked like then: unless either has
    // changed, the capsule can't be overlapping anything and the overlap check is skipped.
    Vector3 m_RestedAt{0.0f};
    uint64_t m_RestedVersion = 0;
    bool m_Rested = false;
};

} // namespace Engine
