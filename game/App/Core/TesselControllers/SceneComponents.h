#pragma once
// Every component, active or not, of a scene's root objects: root by root, each root depth first.
#include <vector>

namespace Engine {
class Component;
class Scene;
} // namespace Engine

namespace Core::TesselControllers {

[[nodiscard]] std::vector<Engine::Component*> CollectSceneComponents(const Engine::Scene* scene);

} // namespace Core::TesselControllers
