#pragma once
// Class names for keys and log lines: the registered type key ("Core.Scene.SceneController") and simple
// name, else the C++ name with "." for "::".
#include <string>
#include <typeinfo>

namespace Korvex::Detail {

[[nodiscard]] std::string FullClassName(const std::type_info& type);
[[nodiscard]] std::string SimpleClassName(const std::type_info& type);

} // namespace Korvex::Detail
