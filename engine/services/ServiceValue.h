#pragma once
// A typed value that the game hands an outside SDK (an event parameter, a user property), and an ordered
// list of them by name. The journal keeps the type: integers as JSON integers, floating-point values as
// JSON numbers with a fraction ("2.0"), texts as strings.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Services {

using ServiceValue = std::variant<bool, int32_t, int64_t, float, double, std::string>;
using ServiceParameters = std::vector<std::pair<std::string, ServiceValue>>;

// A float is written as its shortest text reads back (1.99f as 1.99, not 1.99000000953674).
[[nodiscard]] nlohmann::ordered_json ToJson(const ServiceValue& value);
[[nodiscard]] nlohmann::ordered_json ToJson(const ServiceParameters& parameters);
// Culture-invariant text: "12", "2.125", "true", the text itself.
[[nodiscard]] std::string ToText(const ServiceValue& value);

} // namespace Engine::Services
