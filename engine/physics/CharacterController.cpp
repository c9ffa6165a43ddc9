#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Type.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {

// Sizes read from scene data may be anything: out-of-range values are clamped, NaN gives the least.
float Sane(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct SweepHit {
    bool hit = false;
    float distance = 0.0f;
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector3 point{0.0f};
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    QueryFilter filter;
};

struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject* p, QueryFilter f) : probe(p), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // normalWorldOnB points from the other object towards the probe when the probe comes first.
            const btVector3 n =
                w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            normal = ToGlm(n);
        }
        return 0;
    }
    const btCollisionObject* probe;
    QueryFilter filter;
    btScalar deepest = -1e-4f;
    Vector3 normal{0.0f};
};

// The capsule's sweeps through the world, ignoring the controller itself and triggers. They use the
// capsule shrunk by the skin width, kept `gap` away from what it touches: the skin lies inside the
// capsule, so a grounded capsule's feet reach the ground (and a ray cast down to them finds it).
class Mover {
public:
    Mover(CharacterController& cc, const btCollisionObject* self)
        : m_World(PhysicsWorld::Instance()), m_Radius(Sane(cc.radius(), 1e-3f, 1e4f)),
          m_Skin(Sane(cc.skinWidth(), 1e-3f, 0.5f * m_Radius)), m_Gap(0.25f * m_Skin),
          m_HalfCylinder(Sane(cc.height() * 0.5f - m_Radius, 0.0f, 1e4f)),
          m_Shape(m_Radius - m_Skin, 2.0f * m_HalfCylinder),
          m_Filter{~0u, false, self, cc.gameObject().layer()}, m_Offset(Finite(cc.center()) ? cc.center() : Vector3(0.0f)) {}

    // How far the shrunk capsule keeps from what it touches, and how far sweeps reach past a move to
    // find a resting contact.
    [[nodiscard]] float gap() const { return m_Gap; }
    [[nodiscard]] float reach() const { return m_Skin; }

    SweepHit Sweep(const Vector3& pos, const Vector3& delta) {
        SweepHit h;
        const float len = glm::length(delta);
        if (len < 1e-7f) {
            return h;
        }
        const btVector3 from = ToBt(pos + m_Offset), to = ToBt(pos + m_Offset + delta);
        SweepCallback cb(from, to, m_Filter);
        m_World.bullet().convexSweepTest(&m_Shape, btTransform(btQuaternion::getIdentity(), from),
                                         btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
        if (!cb.hasHit()) {
            return h;
        }
        h.hit = true;
        h.distance = float(cb.m_closestHitFraction) * len;
        Vector3 n = ToGlm(cb.m_hitNormalWorld);
        const float nl = glm::length(n);
        n = nl > 1e-6f ? n / nl : -delta / len;
        if (glm::dot(n, delta) > 0.0f) {
            n = -n; // the surface faces the capsule
        }
        h.normal = n;
        // The contact point from the capsule's own geometry: Bullet's hit point on triangle meshes is
        // not reliably in world space.
        const Vector3 centre = pos + m_Offset + delta * (h.distance / len);
        const float cap = n.y > 0.0f ? -m_HalfCylinder : m_HalfCylinder;
        h.point = centre + Vector3(0.0f, std::abs(n.y) > 1e-3f ? cap : 0.0f, 0.0f) - n * (m_Radius - m_Skin);
        return h;
    }

    // The face normal under a contact point: a sweep's normal at an edge is the edge's, not the face's.
    Vector3 FaceNormalBelow(const Vector3& point, const Vector3& towards, const Vector3& fallback) {
        struct Ray final : btCollisionWorld::ClosestRayResultCallback {
            Ray(const btVector3& a, const btVector3& b, QueryFilter f)
                : ClosestRayResultCallback(a, b), filter(f) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
            QueryFilter filter;
        };
        const Vector3 from = point + towards * 0.01f + Vector3(0.0f, 0.05f, 0.0f);
        const Vector3 to = from - Vector3(0.0f, 0.15f, 0.0f);
        Ray ray(ToBt(from), ToBt(to), m_Filter);
        m_World.bullet().rayTest(ToBt(from), ToBt(to), ray);
        if (!ray.hasHit()) {
            return fallback;
        }
        Vector3 n = ToGlm(ray.m_hitNormalWorld);
        const float len = glm::length(n);
        return len > 1e-6f ? n / len : fallback;
    }

    // Pushes the capsule out of anything it overlaps (after a teleport or a change of the ground):
    // straight up out of walkable ground, so that a capsule resting on a slope doesn't creep down it.
    void Depenetrate(Vector3& pos, float cosLimit) {
        for (int i = 0; i < 4; ++i) {
            btCollisionObject probe;
            probe.setCollisionShape(&m_Shape);
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos + m_Offset)));
            PenetrationCallback cb(&probe, m_Filter);
            m_World.bullet().contactTest(&probe, cb);
            if (cb.deepest >= -1e-4f || glm::length(cb.normal) < 0.5f) {
                return;
            }
            const float depth = float(-cb.deepest) + m_Gap;
            if (cb.normal.y >= std::max(cosLimit, 0.1f)) {
                pos.y += depth / cb.normal.y;
            } else {
                pos += cb.normal * depth;
            }
        }
    }

    // A capsule whose centre is inside a solid mesh (placed into rock) touches no triangle, so nothing
    // else would hold it: it goes up onto the first floor above. False when there is none (it stays).
    bool Unbury(Vector3& pos) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            const MeshCollider* rock = SolidAround(pos + m_Offset);
            if (!rock) {
                return true;
            }
            struct Ray final : btCollisionWorld::ClosestRayResultCallback {
                Ray(const btVector3& a, const btVector3& b, const MeshCollider* m)
                    : ClosestRayResultCallback(a, b), mesh(m) {}
                bool needsCollision(btBroadphaseProxy* proxy) const override {
                    return PhysicsWorld::ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                                    -1) == mesh;
                }
                const MeshCollider* mesh;
            };
            const btVector3 from = ToBt(pos + m_Offset);
            const btVector3 to = from + btVector3(0, 1.0e4f, 0);
            Ray ray(from, to, rock);
            m_World.bullet().rayTest(from, to, ray);
            if (!ray.hasHit()) {
                return false;
            }
            // Feet on the floor: the lowest point of the capsule proper.
            pos.y = float(ray.m_hitPointWorld.y()) - m_Offset.y + m_HalfCylinder + m_Radius - (m_Skin - m_Gap);
        }
        return SolidAround(pos + m_Offset) == nullptr;
    }

private:
    // The solid mesh the point lies inside, among those the capsule collides with.
    const MeshCollider* SolidAround(const Vector3& point) const {
        for (const MeshCollider* m : m_World.SolidMeshes()) {
            if (!m->isTrigger() && m_World.Collides(m_Filter.moverLayer, m->gameObject().layer()) &&
                m->IsInsideSolid(point)) {
                return m;
            }
        }
        return nullptr;
    }

    PhysicsWorld& m_World;
    float m_Radius;
    float m_Skin;
    float m_Gap;
    float m_HalfCylinder;
    btCapsuleShape m_Shape;
    QueryFilter m_Filter;
    Vector3 m_Offset;
};

} // namespace

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!IsRegistered() || !std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        return CollisionFlags::None;
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SyncOncePerFrame();
    ColliderData* dataPtr = ColliderDataOf();
    if (!dataPtr || !dataPtr->object) {
        return CollisionFlags::None;
    }
    ColliderData& data = *dataPtr;
    Mover mover(*this, data.object.get());
    const float gap = mover.gap();
    const float reach = mover.reach();
    const float cosLimit = std::cos(glm::radians(std::clamp(m_SlopeLimit, 0.0f, 90.0f)));

    const Vector3 start = transform().position();
    Vector3 pos = start;
    if (!m_Rested || start != m_RestedAt || world.GeometryVersion() != m_RestedVersion) {
        if (!mover.Unbury(pos)) {
            // Inside rock with no floor above: held where it is.
            m_Rested = false;
            m_Velocity = Vector3(0.0f);
            m_Flags = CollisionFlags::Below;
            return m_Flags;
        }
        mover.Depenetrate(pos, cosLimit);
    }
    CollisionFlags flags = CollisionFlags::None;

    // Where on the capsule the contact is: the lower cap faces up, the upper cap down, the side sideways.
    auto classify = [](const SweepHit& h) {
        if (h.normal.y > 0.05f) {
            return CollisionFlags::Below;
        }
        if (h.normal.y < -0.05f) {
            return CollisionFlags::Above;
        }
        return CollisionFlags::Sides;
    };

    // Moves along `delta`, sliding along what it meets. Horizontal moves treat unwalkable slopes as
    // walls; a downward move settles straight down onto walkable ground (never along its tilted
    // normal, which would creep down the slope), and slides down steeper ground. Sweeps reach further
    // than the move so that a resting contact counts.
    auto slide = [&](Vector3 p, Vector3 delta, bool vertical, CollisionFlags& f, bool& blocked) {
        const Vector3 original = delta;
        for (int i = 0; i < 4; ++i) {
            const float len = glm::length(delta);
            if (len < 1e-6f) {
                break;
            }
            const Vector3 dir = delta / len;
            const SweepHit h = mover.Sweep(p, dir * (len + reach));
            if (!h.hit) {
                p += delta;
                break;
            }
            const Vector3 n = h.normal;
            const bool walkable = n.y >= cosLimit;
            f |= classify(h);
            if (vertical && delta.y < 0.0f && walkable && n.y > 1e-3f) {
                // The drop that leaves `gap` along the normal; a capsule already about there stays
                // exactly where it is, so that standing still is still.
                const float keep = gap / n.y;
                const float travel = h.distance - keep;
                if (std::abs(travel) > 0.5f * keep) {
                    p.y -= std::clamp(travel, -keep, len);
                }
                break;
            }
            Vector3 away = n;
            if (!vertical && !walkable && n.y > -0.01f) {
                const Vector3 flat(n.x, 0.0f, n.z);
                if (glm::length(flat) > 1e-4f) {
                    away = glm::normalize(flat); // a wall: no climbing it by sliding
                }
                blocked = true;
            }
            // Up to the contact (at most the move), then out along the surface until the gap is kept.
            const float travel = std::min(h.distance, len);
            const float left = (h.distance - travel) * std::max(0.0f, -glm::dot(dir, away));
            p += dir * travel + away * std::max(0.0f, gap - left);
            const Vector3 rest = dir * (len - travel);
            if (vertical && delta.y > 0.0f && n.y < 0.0f) {
                break;
            }
            if (!vertical && walkable) {
                // Up (or down) a walkable slope at the same horizontal pace.
                delta = Vector3(rest.x, -(rest.x * n.x + rest.z * n.z) / n.y, rest.z);
            } else {
                delta = rest - away * glm::dot(rest, away);
            }
            if (glm::dot(delta, original) <= 0.0f) {
                break;
            }
        }
        return p;
    };

    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    const bool wasGrounded = isGrounded();
    bool blocked = false;
    const Vector3 beforeHorizontal = pos;
    pos = slide(pos, horizontal, false, flags, blocked);

    // Step up onto a ledge no higher than stepOffset that blocked the way.
    if (blocked && wasGrounded && m_StepOffset > 0.0f && glm::length(horizontal) > 1e-5f) {
        Vector3 q = beforeHorizontal;
        const SweepHit up = mover.Sweep(q, Vector3(0.0f, m_StepOffset, 0.0f));
        const float rise = up.hit ? std::max(0.0f, up.distance - gap) : m_StepOffset;
        q.y += rise;
        CollisionFlags stepFlags = CollisionFlags::None;
        bool stepBlocked = false;
        q = slide(q, horizontal, false, stepFlags, stepBlocked);
        const SweepHit down = mover.Sweep(q, Vector3(0.0f, -(rise + reach), 0.0f));
        const Vector3 heading = glm::normalize(horizontal);
        // It must come down on top of something (not hang on an edge) whose face is walkable.
        if (down.hit && down.normal.y >= 0.5f &&
            mover.FaceNormalBelow(down.point, heading, down.normal).y >= cosLimit) {
            q.y -= std::max(0.0f, down.distance - gap / std::max(down.normal.y, 0.5f));
            const auto progress = [&](const Vector3& p) {
                return glm::length(Vector3(p.x - beforeHorizontal.x, 0.0f, p.z - beforeHorizontal.z));
            };
            if (progress(q) > progress(pos) + 1e-4f) {
                pos = q;
                flags = (flags & CollisionFlags::Above) | (stepFlags & CollisionFlags::Above) |
                        (stepFlags & CollisionFlags::Sides) | CollisionFlags::Below;
            }
        }
    }

    bool ignored = false;
    pos = slide(pos, Vector3(0.0f, motion.y, 0.0f), true, flags, ignored);

    transform().SetPosition(pos);
    data.position = transform().position();
    data.rotation = transform().rotation();
    world.NoteChange(*data.object, data.layer);
    data.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(data.position + m_Center)));
    world.bullet().updateSingleAabb(data.object.get());
    world.NoteChange(*data.object, data.layer);

    m_Rested = true;
    m_RestedAt = data.position;
    m_RestedVersion = world.GeometryVersion();
    const float dt = Time::deltaTime();
    m_Velocity = dt > 0.0f ? (pos - start) / dt : Vector3(0.0f);
    m_Flags = flags;
    return flags;
}

void CharacterController::SetHeight(float h) {
    m_Rested = false;
    m_Height = std::max(0.0f, h);
    ShapeChanged();
}
void CharacterController::SetRadius(float r) {
    m_Rested = false;
    m_Radius = std::max(0.0f, r);
    ShapeChanged();
}
void CharacterController::SetCenter(const Vector3& c) {
    m_Rested = false;
    m_Center = c;
    ShapeChanged();
}
void CharacterController::SetSlopeLimit(float degrees) {
    m_SlopeLimit = std::clamp(degrees, 0.0f, 180.0f);
}
void CharacterController::SetStepOffset(float offset) {
    m_StepOffset = std::max(0.0f, offset);
}
void CharacterController::SetSkinWidth(float skin) {
    m_SkinWidth = std::max(1e-4f, skin);
}

} // namespace Engine

DIGSITE_TYPE(Engine::CharacterController, "Engine.CharacterController")
    .Module("Engine")
    .Base<Engine::Collider>()
    .Field("m_Height", &Engine::CharacterController::m_Height)
    .Field("m_Radius", &Engine::CharacterController::m_Radius)
    .Field("m_Center", &Engine::CharacterController::m_Center)
    .Field("m_SlopeLimit", &Engine::CharacterController::m_SlopeLimit)
    .Field("m_StepOffset", &Engine::CharacterController::m_StepOffset)
    .Field("m_SkinWidth", &Engine::CharacterController::m_SkinWidth);
