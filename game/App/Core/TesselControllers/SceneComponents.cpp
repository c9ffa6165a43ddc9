/*
 * Flattens a scene's object trees into one list of non-owning pointers; a null scene gives an
 * empty list, so callers can pass an object's scene on without checking it.
 */
#include "App/Core/TesselControllers/SceneComponents.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Core::TesselControllers {

std::vector<Engine::Component*> CollectSceneComponents(const Engine::Scene* scene) {
    std::vector<Engine::Component*> out;
    if (!scene) {
        return out;
    }
    for (Engine::Object* root : scene->GetRootGameObjects()) {
        for (Engine::Component* component : root->GetComponentsInChildren<Engine::Component>(true)) {
            out.push_back(component);
        }
    }
    return out;
}

} // namespace Core::TesselControllers
