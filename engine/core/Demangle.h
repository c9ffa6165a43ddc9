#pragma once
// The readable C++ name of a compiler type name ("Core::Ore::OreConfig"), for messages and registry keys.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// The demangled name, or `name` itself when it can't be read.
[[nodiscard]] std::string Demangle(const char* name);
[[nodiscard]] inline std::string Demangle(std::type_index type) {
    return Demangle(type.name());
}

} // namespace Engine
