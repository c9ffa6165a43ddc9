/*
 * Removes clones whole: given a component, it removes the object that owns it.
 */
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"

#include "engine/core/World.h"

namespace ResourceManager::DestroyStrategy {

void CommonDestroyStrategy::Destroy(Engine::Object& object) {
    // Keeps the object inactive until destruction lands.
    object.SetActive(false);
    Engine::Destroy(&object);
}

void CommonDestroyStrategy::Destroy(Engine::Component& component) {
    Destroy(component.gameObject());
}

} // namespace ResourceManager::DestroyStrategy
