#pragma once
// How pools copy their template. The container replaces the default (a plain engine clone) with its own
// instantiation, which also wires the copy's components.
#include "engine/core/Math.h"

namespace Engine {
class Object;
}

namespace SceneUtils::Utils {

using PoolInstantiateFunction = Engine::Object* (*)(const Engine::Object& original,
                                                    const Engine::Vector3& position,
                                                    const Engine::Quaternion& rotation,
                                                    Engine::Object* parent);

// None restores the plain engine clone.
void SetPoolInstantiate(PoolInstantiateFunction function);
Engine::Object* PoolInstantiate(const Engine::Object& original, const Engine::Vector3& position,
                                const Engine::Quaternion& rotation, Engine::Object* parent);

} // namespace SceneUtils::Utils
