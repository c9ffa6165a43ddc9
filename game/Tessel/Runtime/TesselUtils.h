#pragma once
// Clones a template component and configures the clone through the current context (fields filled,
// init method called, nothing registered), with the objects its BeanContainerForTemplates lists.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tessel {

class TesselUtils {
public:
    // The clone, configured when there is a current context; none when cloning failed.
    template <typename T>
    static T* Instantiate(const T& original, const Engine::Vector3& position,
                          const Engine::Quaternion& rotation, Engine::Object* parent = nullptr) {
        Engine::Component* clone = InstantiateComponent(original, position, rotation, parent);
        return clone ? dynamic_cast<T*>(clone) : nullptr;
    }

    static Engine::Component* InstantiateComponent(const Engine::Component& original,
                                                   const Engine::Vector3& position,
                                                   const Engine::Quaternion& rotation,
                                                   Engine::Object* parent);
};

} // namespace Tessel
