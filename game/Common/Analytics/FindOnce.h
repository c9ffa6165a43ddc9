#pragma once
// A start-scene component that a scene may lack (a test scene, a tool), found when first needed instead of
// injected, so the container never refuses a scene without it. Kept in `held` once found; looked for again
// while it is none or gone.
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Common::Analytics {

template <typename T> [[nodiscard]] T* FindOnce(Engine::Ref<T>& held) {
    if (T* alive = held.Get()) {
        return alive;
    }
    held = Engine::Ref<T>(Engine::FindObjectOfType<T>(true));
    return held.Get();
}

} // namespace Common::Analytics
