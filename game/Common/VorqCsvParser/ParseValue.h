#pragma once
// Turns cell texts into typed values. Number texts are read culture-invariantly ('.' decimals); most
// rules give the default for an empty text or one that does not read, and never fail because of it.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Common/VorqCsvParser/CSVException.h"
#include "Common/VorqCsvParser/CSVType.h"
#include "Common/VorqCsvParser/Cell.h"
#include "Common/VorqCsvParser/ScriptedCell.h"
#include "Common/VorqCsvParser/SupportedTypes.h"

namespace Common::VorqCsvParser::Internal {

class ParseValue {
public:
    static int32_t Int(CellView str, int32_t defaultValue = 0);
    static float Float(CellView str, float defaultValue = 0.0f);
    static double Double(CellView str, double defaultValue = 0.0);
    // True for "TRUE" in any case and for "1"; any other non-empty text is false.
    static bool Bool(CellView str, bool defaultValue = false);
    // The text unchanged; none gives the empty text.
    static std::string String(CellView str);
    // "1d12h", "90s", "2h30m": lower-case unit letters after digits. Throws CSVException for a unit
    // letter with no digits before it; any other stray character gives the default (zero when none).
    static Duration Time(CellView str, std::optional<Duration> defaultValue = std::nullopt);
    static VorqCsvParser::ScriptedCell ScriptedCell(CellView str);

    static std::vector<int32_t> IntList(CellView str, int32_t defaultValue = 0);
    static std::vector<float> FloatList(CellView str, float defaultValue = 0.0f);
    static std::vector<double> DoubleList(CellView str, double defaultValue = 0.0);
    static std::vector<bool> BoolList(CellView str, bool defaultValue = false);
    static std::vector<std::string> StringList(CellView str);
    static std::vector<Duration> TimeList(CellView str);
    static std::vector<VorqCsvParser::ScriptedCell> ScriptedCellList(CellView str);

    static WeightList<int32_t> IntWeightList(CellView str, int32_t defaultValue = 0);
    static WeightList<float> FloatWeightList(CellView str, float defaultValue = 0.0f);
    static WeightList<double> DoubleWeightList(CellView str, double defaultValue = 0.0);
    static WeightList<bool> BoolWeightList(CellView str, bool defaultValue = false);
    static WeightList<std::string> StringWeightList(CellView str);
    static WeightList<Duration> TimeWeightList(CellView str,
                                               std::optional<Duration> defaultValue = std::nullopt);
    static WeightList<VorqCsvParser::ScriptedCell> ScriptedCellWeightList(CellView str);

    // "[a,b,c]" or "a,b,c": brackets at both ends are dropped, items split at every ',' (empty ones
    // kept) and read by `parse`. An empty text gives an empty list; "[]" gives one item.
    template <typename T, typename F> static std::vector<T> GenericList(CellView str, F parse) {
        std::vector<T> out;
        ForEachItem(str, [&](std::string_view item) { out.push_back(parse(item)); });
        return out;
    }
    // Items "value:weight"; an item without a weight (or a scripted cell whose parameters hold the
    // first ':') weighs 0.
    template <typename T, typename F> static WeightList<T> GenericWeightList(CellView str, F parse) {
        WeightList<T> out;
        ForEachItem(str, [&](std::string_view item) {
            const auto [value, weight] = SplitWeight(item);
            out.emplace_back(parse(value), weight);
        });
        return out;
    }

    // The value of `type` that the text reads as, or the default (converted to the kind's element type;
    // empty means zero). Throws CSVException for a type that is not supported.
    static std::any Object(CellView str, std::type_index type, const std::any& defaultValue = {});
    // Object() for a type known at compile time.
    template <typename T> static T Auto(CellView str, T defaultValue = T{});

    static bool IsTypeSupported(std::type_index type) { return SupportedTypes::IsTypeSupported(type); }
    [[noreturn]] static void ThrowNotSupported(std::type_index type);

private:
    template <typename F> static void ForEachItem(CellView str, F&& each) {
        if (!str || str->empty()) {
            return;
        }
        std::string_view s = *str;
        const auto bracket = [](char c) { return c == '[' || c == ']'; };
        while (!s.empty() && bracket(s.front())) {
            s.remove_prefix(1);
        }
        while (!s.empty() && bracket(s.back())) {
            s.remove_suffix(1);
        }
        size_t begin = 0;
        while (true) {
            const size_t comma = s.find(',', begin);
            each(s.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
            if (comma == std::string_view::npos) {
                return;
            }
            begin = comma + 1;
        }
    }
    static std::pair<std::string_view, float> SplitWeight(std::string_view item);
};

template <typename T> T ParseValue::Auto(CellView str, T defaultValue) {
    if constexpr (std::is_same_v<T, int32_t>) {
        return Int(str, defaultValue);
    } else if constexpr (std::is_same_v<T, float>) {
        return Float(str, defaultValue);
    } else if constexpr (std::is_same_v<T, double>) {
        return Double(str, defaultValue);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Bool(str, defaultValue);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return String(str);
    } else if constexpr (std::is_same_v<T, Duration>) {
        return Time(str, defaultValue);
    } else if constexpr (std::is_same_v<T, std::optional<Duration>>) {
        return Time(str, defaultValue);
    } else if constexpr (std::is_same_v<T, VorqCsvParser::ScriptedCell>) {
        return ScriptedCell(str);
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
        return IntList(str);
    } else if constexpr (std::is_same_v<T, std::vector<float>>) {
        return FloatList(str);
    } else if constexpr (std::is_same_v<T, std::vector<double>>) {
        return DoubleList(str);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        return BoolList(str);
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        return StringList(str);
    } else if constexpr (std::is_same_v<T, std::vector<Duration>>) {
        return TimeList(str);
    } else if constexpr (std::is_same_v<T, std::vector<VorqCsvParser::ScriptedCell>>) {
        return ScriptedCellList(str);
    } else if constexpr (std::is_same_v<T, WeightList<int32_t>>) {
        return IntWeightList(str);
    } else if constexpr (std::is_same_v<T, WeightList<float>>) {
        return FloatWeightList(str);
    } else if constexpr (std::is_same_v<T, WeightList<double>>) {
        return DoubleWeightList(str);
    } else if constexpr (std::is_same_v<T, WeightList<bool>>) {
        return BoolWeightList(str);
    } else if constexpr (std::is_same_v<T, WeightList<std::string>>) {
        return StringWeightList(str);
    } else if constexpr (std::is_same_v<T, WeightList<Duration>>) {
        return TimeWeightList(str);
    } else if constexpr (std::is_same_v<T, WeightList<VorqCsvParser::ScriptedCell>>) {
        return ScriptedCellWeightList(str);
    } else if constexpr (std::is_enum_v<T>) {
        const EnumInfo* info = SupportedTypes::FindEnum(typeid(T));
        if (!info) {
            ThrowNotSupported(typeid(T));
        }
        if (!str) {
            return defaultValue;
        }
        const auto value = info->Find(*str);
        return value ? static_cast<T>(*value) : defaultValue;
    } else {
        static_assert(sizeof(T) == 0, "ParseValue::Auto: not a supported cell type");
    }
}

} // namespace Common::VorqCsvParser::Internal

// The typed getters of a scripted block, on top of the value rules.
namespace Common::VorqCsvParser {

template <typename T> T ScriptedBlock::GetValue(std::string_view key, T defaultValue) const {
    const std::string* raw = GetRaw(key);
    return raw ? Internal::ParseValue::Auto<T>(*raw, std::move(defaultValue)) : defaultValue;
}

template <typename T> bool ScriptedBlock::TryGetValue(std::string_view key, T& result) const {
    return TryGetValue<T>(key, T{}, result);
}

template <typename T> bool ScriptedBlock::TryGetValue(std::string_view key, T defaultValue, T& result) const {
    if (HasKey(key)) {
        result = GetValue<T>(key, T{});
        return true;
    }
    result = std::move(defaultValue);
    return false;
}

} // namespace Common::VorqCsvParser
