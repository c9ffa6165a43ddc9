#pragma once
// The test every shared utility guards with: an engine object that is none or destroyed counts as none.
#include "engine/core/Ref.h"

namespace Common::Plugins {

class EngineObjectTools {
public:
    [[nodiscard]] static bool IsNull(const Engine::EngineObject* object) { return Engine::IsNull(object); }
    template <typename T> [[nodiscard]] static bool IsNull(const Engine::Ref<T>& object) {
        return object.IsNull();
    }
    [[nodiscard]] static bool IsNotNull(const Engine::EngineObject* object) { return !IsNull(object); }
    template <typename T> [[nodiscard]] static bool IsNotNull(const Engine::Ref<T>& object) {
        return !object.IsNull();
    }
};

} // namespace Common::Plugins
