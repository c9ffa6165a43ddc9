#pragma once
// Readable type names for log lines: the registered simple name, else the C++ name.
#include <string>
#include <typeinfo>

namespace Common::Utils {

[[nodiscard]] std::string TypeNameOf(const std::type_info& type);

template <typename T> [[nodiscard]] std::string TypeNameOf() {
    return TypeNameOf(typeid(T));
}

} // namespace Common::Utils
