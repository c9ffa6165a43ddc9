#include "Common/Spawner/ObjectDestroyer.h"

#include "Utils/SmartPool/PoolItemHooks.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Common::Spawner {

void ObjectDestroyer::Destroy(Engine::Object* object) const {
    if (Engine::IsNull(object)) {
        return;
    }
    if (auto* returner = object->GetComponent<SceneUtils::Utils::IPoolReturner>()) {
        // Copy: returning may replace the action.
        const auto action = returner->ReturnInPool();
        if (action) {
            action();
        } else {
            Engine::Debug::LogError("ObjectDestroyer: " + object->ToString() +
                                    " is pooled but has no way back to its pool; it stays in place");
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
