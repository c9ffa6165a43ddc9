/*
 * Keeps one process-wide function through which pools copy their template. A replacement affects
 * only copies made after it is set, so it has to be installed before a pool is pre-warmed.
 */
#include "Utils/SmartPool/PoolInstantiation.h"

#include "engine/core/World.h"

namespace SceneUtils::Utils {

namespace {
Engine::Object* PlainInstantiate(const Engine::Object& original, const Engine::Vector3& position,
                                 const Engine::Quaternion& rotation, Engine::Object* parent) {
    return Engine::Instantiate(original, position, rotation, parent);
}
PoolInstantiateFunction& Current() {
    // A function-local static is initialised on first use, so it is ready even when called during
    // static initialisation elsewhere.
    static PoolInstantiateFunction function = &PlainInstantiate;
    return function;
}
} // namespace

void SetPoolInstantiate(PoolInstantiateFunction function) {
    // Null is swapped for the default here, which lets PoolInstantiate call the pointer unchecked.
    Current() = function ? function : &PlainInstantiate;
}

Engine::Object* PoolInstantiate(const Engine::Object& original, const Engine::Vector3& position,
                                const Engine::Quaternion& rotation, Engine::Object* parent) {
    return Current()(original, position, rotation, parent);
}

} // namespace SceneUtils::Utils
