/*
 * Prefers the registry's simple name for a type and otherwise demangles the C++ name and shortens
 * the standard string inside it.
 */
#include "Common/CommonUtils/TypeName.h"

#include <typeindex>

#include "engine/core/Demangle.h"
#include "engine/reflect/Registry.h"

namespace Common::Utils {

std::string TypeNameOf(const std::type_info& type) {
    if (const auto* info = Engine::Reflect::Registry::Instance().Find(std::type_index(type))) {
        return info->simpleName;
    }
    std::string name = Engine::Demangle(type.name());
    // The demangled standard string reads badly in messages.
    const std::string longString =
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    // Replaces each occurrence, searching again from the start; it ends because the short form
    // does not contain the long one. A vector of strings takes two rounds, one for the element and
    // one for its allocator.
    for (size_t at = name.find(longString); at != std::string::npos; at = name.find(longString)) {
        name.replace(at, longString.size(), "std::string");
    }
    return name;
}

} // namespace Common::Utils
