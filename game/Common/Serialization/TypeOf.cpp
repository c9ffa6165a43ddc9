/*
 * Tries the reflection registry first, so the C++ name is demangled only for a type without an
 * entry.
 */
#include "Common/Serialization/TypeOf.h"

#include "engine/core/Demangle.h"

namespace Common::Serialization {

std::string FullNameOf(std::type_index type) {
    if (const auto* info = Engine::Reflect::Registry::Instance().Find(type)) {
        return info->key;
    }
    return Engine::Demangle(type);
}

} // namespace Common::Serialization
