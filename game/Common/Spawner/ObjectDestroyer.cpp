#include "Common/Spawner/ObjectDestroyer.h"

#include "Utils/SmartPool/PoolItemHooks.h"
#include "engine/core/World.h"

namespace Common::Spawner {

void ObjectDestroyer::Destroy(Engine::Object* object) const {
    if (Engine::IsNull(object)) {
        return;
    }
    if (auto* returner = object->GetComponent<SceneUtils::Utils::IPoolReturner>()) {
        // Copy: returning may replace the action. Without one the object is not out of its pool yet
        // and stays as it is, silently.
        const auto action = returner->ReturnInPool();
        if (action) {
            action();
        }
        return;
    }
    Engine::Destroy(object);
}

void ObjectDestroyer::DestroyComponent(Engine::Component* component) const {
    if (!Engine::IsNull(component)) {
        Engine::Destroy(component);
    }
}

} // namespace Common::Spawner
