#pragma once
// Number forms shared by the converters: a 32-bit float is written as the double of its shortest text, so
// 0.1f is written 0.1 (not 0.10000000149011612) and 1 as 1.0.
#include "engine/reflect/Registry.h"

namespace Common::Serialization::JsonNumbers {

[[nodiscard]] Engine::Reflect::Json Float(float value);
// Reads a member of `object` as a float: absent gives 0; false when it is not a number.
[[nodiscard]] bool ReadMember(const Engine::Reflect::Json& object, const char* name, float& out);

} // namespace Common::Serialization::JsonNumbers
