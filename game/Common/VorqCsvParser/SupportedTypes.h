#pragma once
// Which C++ types the value rules read: the 21 kinds of CSVType, and enumerations registered with
// their member names (C++ has no enum reflection, so an enum is readable once RegisterEnum named it).
#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "Common/VorqCsvParser/CSVType.h"

namespace Common::VorqCsvParser::Internal {

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> members;
    std::function<std::any(int64_t)> box;
    std::function<std::optional<int64_t>(const std::any&)> unbox;
    std::function<void(void* field, int64_t value)> store;

    // The value of the member named exactly `text` (case-sensitive).
    [[nodiscard]] std::optional<int64_t> Find(std::string_view text) const;
};

class SupportedTypes {
public:
    // True for the 21 kinds and for registered enumerations.
    static bool IsTypeSupported(std::type_index type);
    // The kind of one of the 21 types; throws CSVException for any other type (enumerations included).
    static CSVType GetCSVType(std::type_index type);
    static bool TryGetCSVType(std::type_index type, CSVType& kind);

    // Makes enum E readable by member name. Call once per enum, e.g. next to its definition.
    template <typename E>
    static void RegisterEnum(std::string typeName,
                             std::initializer_list<std::pair<std::string_view, E>> members) {
        static_assert(std::is_enum_v<E>, "RegisterEnum<E>: E must be an enumeration");
        EnumInfo info;
        info.name = std::move(typeName);
        for (const auto& [n, v] : members) {
            info.members.emplace_back(std::string(n), static_cast<int64_t>(v));
        }
        info.box = [](int64_t v) { return std::any(static_cast<E>(v)); };
        info.unbox = [](const std::any& a) -> std::optional<int64_t> {
            if (const E* e = std::any_cast<E>(&a)) {
                return static_cast<int64_t>(*e);
            }
            return std::nullopt;
        };
        info.store = [](void* field, int64_t v) { *static_cast<E*>(field) = static_cast<E>(v); };
        AddEnum(typeid(E), std::move(info));
    }
    // Null when the enumeration was not registered.
    static const EnumInfo* FindEnum(std::type_index type);

    // A readable name for messages: the kind's name, a registered enum's name, or the C++ name.
    static std::string TypeName(std::type_index type);

private:
    static void AddEnum(std::type_index type, EnumInfo info);
};

} // namespace Common::VorqCsvParser::Internal
