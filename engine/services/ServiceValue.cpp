/*
 * Converts a typed value, or a named list of them, to ordered JSON, and a single value to plain
 * text. The visitors choose a branch at compile time by the held type, so a type added to the
 * variant lands in the last branch unless it gets its own.
 */
#include "engine/services/ServiceValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine::Services {

namespace {
// Without a precision, to_chars gives the shortest digits that read back as the same T, whatever
// the locale.
template <typename T> std::string Shortest(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Non-finite numbers have no JSON form; the journal shows them as text.
nlohmann::ordered_json FloatingJson(double value, const std::string& text) {
    if (!std::isfinite(value)) {
        return text;
    }
    return value;
}
} // namespace

nlohmann::ordered_json ToJson(const ServiceValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                // Widening 1.99f directly would keep the float's error; reading "1.99" back gives
                // the double nearest to 1.99.
                const std::string text = Shortest(v);
                return FloatingJson(std::strtod(text.c_str(), nullptr), text);
            } else if constexpr (std::is_same_v<T, double>) {
                return FloatingJson(v, Shortest(v));
            } else {
                return v;
            }
        },
        value);
}

nlohmann::ordered_json ToJson(const ServiceParameters& parameters) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // A repeated name keeps its first position and takes the last value.
        json[key] = ToJson(value);
    }
    return json;
}

std::string ToText(const ServiceValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                return Shortest(v);
            }
        },
        value);
}

} // namespace Engine::Services
