#pragma once
// Removes a scene object: back to its pool when it is pooled, destroyed otherwise.
namespace Engine {
class Component;
class Object;
} // namespace Engine

namespace Common::Spawner {

class ObjectDestroyer {
public:
    // A pooled object (one with an IPoolReturner component) is handed back through its return action;
    // without that action it stays as it is and an error is logged. Any other object is destroyed.
    void Destroy(Engine::Object* object) const;
    // Destroys that component only; its scene object stays.
    void DestroyComponent(Engine::Component* component) const;
};

} // namespace Common::Spawner
