#pragma once
// The engine's plain field-by-field JSON form (no settings, no converters): what the simple JSON and
// binary serializers build on. Failures throw std::runtime_error.
#include <string_view>

#include "engine/reflect/Registry.h"

namespace Common::Serialization::PlainJson {

[[nodiscard]] Engine::Reflect::Json ToJson(const void* object, const Engine::Reflect::TypeInfo& type);
// False for a null document; throws when it is not an object of the type.
bool FromJson(const Engine::Reflect::Json& document, const Engine::Reflect::TypeInfo& type, void* object);

} // namespace Common::Serialization::PlainJson
