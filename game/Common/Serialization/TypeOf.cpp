#include "Common/Serialization/TypeOf.h"

#include <cstdlib>

#include <cxxabi.h>

namespace Common::Serialization {

std::string FullNameOf(std::type_index type) {
    if (const auto* info = Engine::Reflect::Registry::Instance().Find(type)) {
        return info->key;
    }
    int status = 0;
    char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && out) ? out : type.name();
    std::free(out);
    return name;
}

} // namespace Common::Serialization
