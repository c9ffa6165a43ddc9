#pragma once
// A JSON form for one exact type, used in place of the reader's and writer's own.
#include "engine/reflect/Registry.h"

namespace Common::Serialization {

class JsonConverter : public Engine::Reflect::IValueConverter {};

} // namespace Common::Serialization
