/*
 * Gives the physics tests a shared scene setup and a log of callbacks. A test builds objects
 * through the fixture, attaches a Probe where needed, advances time with Steps and then reads the
 * log, which keeps callbacks in the order they came.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace PhysicsTest {

// Records the physics callbacks its object receives.
class Probe : public Engine::Component {
public:
    struct Entry {
        // Count and First compare this text exactly, so a test has to use the same strings as the
        // callbacks below.
        std::string what;  // "trigger enter", "collision exit", ...
        std::string other; // the other object's name
        int otherLayer = 0;
        // Stays empty for triggers.
        std::vector<Engine::ContactPoint> contacts;
    };
    void OnTriggerEnter(Engine::Collider& c) override { Add("trigger enter", c); }
    void OnTriggerStay(Engine::Collider& c) override { Add("trigger stay", c); }
    void OnTriggerExit(Engine::Collider& c) override { Add("trigger exit", c); }
    void OnCollisionEnter(const Engine::Collision& c) override { Add("collision enter", c); }
    void OnCollisionStay(const Engine::Collision& c) override { Add("collision stay", c); }
    void OnCollisionExit(const Engine::Collision& c) override { Add("collision exit", c); }
    [[nodiscard]] size_t Count(const std::string& what) const;
    [[nodiscard]] const Entry* First(const std::string& what) const;
    std::vector<Entry> entries;

private:
    void Add(const std::string& what, Engine::Collider& c);
    void Add(const std::string& what, const Engine::Collision& c);
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture();
    // A root object at `position` on `layer`.
    Engine::Object* Make(const std::string& name, const Engine::Vector3& position, int layer = 0);
    // `size` is the full edge length: size 1 at z = 5 puts the near face at 4.5.
    Engine::Object* Box(const std::string& name, const Engine::Vector3& position, const Engine::Vector3& size,
                        int layer = 0);
    Engine::Object* Sphere(const std::string& name, const Engine::Vector3& position, float radius,
                           int layer = 0);
    // Advances whole frames (1/50 s each, so every frame runs exactly one fixed step).
    void Steps(int n) { m_App.Frames(n); }

    // Constructed before the fixture's constructor body runs, so the app already exists when the
    // physics state is reset.
    Testing::HeadlessApp m_App{0.02};
};

} // namespace PhysicsTest
