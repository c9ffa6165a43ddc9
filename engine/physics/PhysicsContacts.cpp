// The contacts of the last step, and the trigger and collision callbacks they turn into.
#include <exception>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine::PhysicsInternal {

namespace {
// Contacts closer than this count as touching for trigger and collision reports.
constexpr btScalar kTouching = 0.005f;
} // namespace

// Rebuilds the set of touching pairs from Bullet's manifolds, then compares it with m_Pairs from
// the step before: a pair in both is a Stay, one only in the new set an Enter, one only in the old
// set an Exit. A pair that touches in steps 1 and 2 but not in step 3 yields Enter, Stay, Exit.
void PhysicsWorld::CollectContacts() {
    std::map<PairKey, PairState> current;
    const int manifolds = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = m_Dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet keeps contact points for shapes that are merely close, and the distance is
            // negative when they overlap. So -0.01 and 0.003 count as touching, while 0.02 is
            // dropped.
            if (pt.getDistance() > kTouching) {
                continue;
            }
            // For a body with a compound shape the point's index is the child index, which
            // ColliderOf turns into the collider that was hit.
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) {
                continue;
            }
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            // Bullet may list the two objects in either order. Sorting by instance ID gives IDs 7
            // and 3 the key {3, 7} both ways; otherwise a flipped order would look like an Exit
            // plus an Enter.
            const bool swap = c1->GetInstanceID() < c0->GetInstanceID();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            PairKey key{a->GetInstanceID(), b->GetInstanceID(), trigger};
            auto [it, added] = current.try_emplace(key);
            PairState& s = it->second;
            // Several points, even from several manifolds, can belong to one pair; only the first
            // one fills in the colliders and the velocity.
            if (added) {
                s.a = Ref<Collider>(a);
                s.b = Ref<Collider>(b);
                const Rigidbody* ra = BodyOf(swap ? o1 : o0);
                const Rigidbody* rb = BodyOf(swap ? o0 : o1);
                s.relativeVelocity =
                    (ra ? ra->velocity() : Vector3(0.0f)) - (rb ? rb->velocity() : Vector3(0.0f));
            }
            if (!trigger) {
                // normalWorldOnB points from body 1 towards body 0.
                const Vector3 n = ToGlm(pt.m_normalWorldOnB);
                ContactPoint cp;
                cp.point = ToGlm(pt.getPositionWorldOnB());
                // The stored normal points towards a, so it is turned round when a was Bullet's
                // body 1.
                cp.normal = swap ? -n : n;
                cp.separation = float(pt.getDistance());
                s.contactsOnA.push_back(cp);
            }
        }
    }
    for (auto& [key, state] : current) {
        const bool existed = m_Pairs.count(key) != 0;
        m_Events.push_back({existed ? Event::Phase::Stay : Event::Phase::Enter, key, state});
    }
    // An Exit carries the state of the last step in which the pair touched. Unregistered colliders
    // were already erased from m_Pairs, so they produce no Exit here.
    for (auto& [key, state] : m_Pairs) {
        if (current.count(key) == 0) {
            m_Events.push_back({Event::Phase::Exit, key, state});
        }
    }
    m_Pairs = std::move(current);
}

namespace {

// The components are listed as Refs before the first call, because a callback may add or remove
// components and upset a live walk. Each is looked up again just before its turn, and an exception
// is logged so that the remaining components still get their call.
template <typename F> void SendTo(Object& o, F&& call) {
    std::vector<Ref<Component>> targets;
    for (const auto& c : o.components()) {
        targets.emplace_back(c.get());
    }
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->gameObject().activeInHierarchy()) {
            continue;
        }
        try {
            call(*c);
        } catch (const std::exception& e) {
            Debug::LogException(e, c->ToString());
        }
    }
}

// The state is stored from a's side, so b's copy has velocity and normals negated: if a moves at
// +3 against a resting b, a is told +3 and b is told -3.
Collision MakeCollision(Collider& other, const PairState& s, bool forA) {
    Collision col;
    col.collider = Ref<Collider>(&other);
    col.gameObject = Ref<Object>(&other.gameObject());
    col.rigidbody = Ref<Rigidbody>(other.attachedRigidbody());
    col.relativeVelocity = forA ? s.relativeVelocity : -s.relativeVelocity;
    col.contacts = s.contactsOnA;
    if (!forA) {
        for (auto& cp : col.contacts) {
            cp.normal = -cp.normal;
        }
    }
    return col;
}

} // namespace

void PhysicsWorld::DispatchEvents() {
    // The events are taken out first, so callbacks that lead to changes in m_Events cannot disturb
    // this loop.
    std::vector<Event> events = std::move(m_Events);
    m_Events.clear();
    for (const Event& e : events) {
        Collider* a = e.state.a.Get();
        Collider* b = e.state.b.Get();
        if (!a || !b || !a->gameObject().activeInHierarchy() || !b->gameObject().activeInHierarchy()) {
            continue;
        }
        if (e.key.trigger) {
            SendTo(a->gameObject(), [&](Component& c) {
                if (Collider* other = e.state.b.Get()) {
                    e.phase == Event::Phase::Enter  ? c.OnTriggerEnter(*other)
                    : e.phase == Event::Phase::Stay ? c.OnTriggerStay(*other)
                                                    : c.OnTriggerExit(*other);
                }
            });
            // The callbacks on a's side may have destroyed either collider, so both are looked up
            // again before b's side is told.
            if (!(b = e.state.b.Get()) || !e.state.a.Get()) {
                continue;
            }
            SendTo(b->gameObject(), [&](Component& c) {
                if (Collider* other = e.state.a.Get()) {
                    e.phase == Event::Phase::Enter  ? c.OnTriggerEnter(*other)
                    : e.phase == Event::Phase::Stay ? c.OnTriggerStay(*other)
                                                    : c.OnTriggerExit(*other);
                }
            });
            continue;
        }
        // Both reports are built before any callback runs, so b's side no longer needs a to exist.
        const Collision forA = MakeCollision(*b, e.state, true);
        const Collision forB = MakeCollision(*a, e.state, false);
        SendTo(a->gameObject(), [&](Component& c) {
            e.phase == Event::Phase::Enter  ? c.OnCollisionEnter(forA)
            : e.phase == Event::Phase::Stay ? c.OnCollisionStay(forA)
                                            : c.OnCollisionExit(forA);
        });
        if (!(b = e.state.b.Get())) {
            continue;
        }
        SendTo(b->gameObject(), [&](Component& c) {
            e.phase == Event::Phase::Enter  ? c.OnCollisionEnter(forB)
            : e.phase == Event::Phase::Stay ? c.OnCollisionStay(forB)
                                            : c.OnCollisionExit(forB);
        });
    }
}

} // namespace Engine::PhysicsInternal
