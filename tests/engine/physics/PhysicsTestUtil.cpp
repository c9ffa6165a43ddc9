/*
 * Builds the objects physics tests work on and turns callbacks into log entries. Make sets layer
 * and position before Box or Sphere attaches a collider, so the collider starts out in its final
 * place. The fixture resets the physics state first and then spends one frame, so a test begins
 * with the next step ready to run.
 */
#include "PhysicsTestUtil.h"

namespace PhysicsTest {

using namespace Engine;

size_t Probe::Count(const std::string& what) const {
    size_t n = 0;
    for (const auto& e : entries) {
        n += e.what == what ? 1 : 0;
    }
    return n;
}

// The pointer leads into `entries`, so a callback recorded later can invalidate it.
const Probe::Entry* Probe::First(const std::string& what) const {
    for (const auto& e : entries) {
        if (e.what == what) {
            return &e;
        }
    }
    return nullptr;
}

void Probe::Add(const std::string& what, Collider& c) {
    entries.push_back({what, c.gameObject().name(), c.gameObject().layer(), {}});
}

// A collision may come without an other object; the layer is read from the collision itself.
void Probe::Add(const std::string& what, const Collision& c) {
    entries.push_back(
        {what, c.gameObject ? c.gameObject->name() : std::string("<none>"), c.layer(), c.contacts});
}

PhysicsFixture::PhysicsFixture() {
    Physics::Reset();
    // The first frame has no time step; from here on each frame runs one fixed step.
    m_App.Frames(1);
}

Object* PhysicsFixture::Make(const std::string& name, const Vector3& position, int layer) {
    Object* o = Object::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    return o;
}

Object* PhysicsFixture::Box(const std::string& name, const Vector3& position, const Vector3& size,
                            int layer) {
    Object* o = Make(name, position, layer);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

Object* PhysicsFixture::Sphere(const std::string& name, const Vector3& position, float radius, int layer) {
    Object* o = Make(name, position, layer);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return o;
}

} // namespace PhysicsTest
