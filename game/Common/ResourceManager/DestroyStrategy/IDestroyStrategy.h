#pragma once
// How the loader removes a clone.

namespace Engine {
class Object;
class Component;
} // namespace Engine

namespace ResourceManager::DestroyStrategy {

class IDestroyStrategy {
public:
    virtual ~IDestroyStrategy() = default;
    virtual void Destroy(Engine::Object& object) = 0;
    virtual void Destroy(Engine::Component& component) = 0;
};

} // namespace ResourceManager::DestroyStrategy
