/*
 * Reads cell texts into typed values and backs the lookups by run-time type of scripted blocks.
 * The Try helpers return none for a text they can't read, and the number and time readers turn
 * that none, like a missing or empty cell, into the caller's default. List and weight-list readers
 * hand a single-item reader to the shared splitting templates, and Object picks a reader from the
 * requested type. Unsupported types and time units without a number end in a CSVException instead
 * of a default.
 */
#include "Common/VorqCsvParser/ParseValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Common::VorqCsvParser::Internal {

namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
// Comparing codes keeps the result independent of the C locale.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsWhite(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads an optional sign and then digits only, after trimming. "+7" gives 7, while "-", "1.0" and
// "1 2" give none.
std::optional<int32_t> TryInt(std::string_view s) {
    s = TrimWhite(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : s) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // The magnitude may reach 2147483648, one past the largest int32, so that "-2147483648"
        // still reads; the signed check below rejects the same digits without the minus. Stopping
        // here also keeps a long digit string from overflowing the int64.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

// [+-]? (digits ['.' digits*] | '.' digits) ([eE] [+-]? digits)?, the whole text.
bool IsInvariantNumber(std::string_view s) {
    // This check comes before std::from_chars because that function also accepts words such as
    // "inf" and "nan".
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass but "." does not.
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        size_t exp = 0;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++exp;
        }
        if (exp == 0) {
            return false;
        }
    }
    return i == s.size();
}

// Whether a number text that is out of the double range is below it (rather than above): the decimal
// exponent of its first significant digit is negative.
bool IsTiny(std::string_view s) {
    // Expects a text that IsInvariantNumber accepted: it is not empty, and only digits follow the
    // exponent's sign. `lead` becomes the power of ten of the first non-zero digit, before the
    // written exponent is added.
    int64_t lead = 0;
    bool seenPoint = false;
    bool found = false;
    size_t i = (s.front() == '-' || s.front() == '+') ? 1 : 0;
    int64_t intDigits = 0;
    int64_t zerosAfterPoint = 0;
    for (; i < s.size() && (IsDigit(s[i]) || s[i] == '.'); ++i) {
        if (s[i] == '.') {
            seenPoint = true;
        } else if (!found && s[i] == '0') {
            // Only zeros between the point and the first non-zero digit shift the exponent; zeros
            // before the point are skipped.
            zerosAfterPoint += seenPoint ? 1 : 0;
        } else {
            found = true;
            intDigits += seenPoint ? 0 : 1;
        }
    }
    // A text of zeros alone has no significant digit and counts as tiny.
    if (!found) {
        return true;
    }
    // "123" has three integer digits and gives 2; "0.001" has two zeros after the point and gives
    // -3.
    lead = intDigits > 0 ? intDigits - 1 : -(zerosAfterPoint + 1);
    int64_t exp = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negative = s[i] == '-';
            ++i;
        }
        for (; i < s.size(); ++i) {
            // The cap keeps a very long exponent from overflowing while leaving it large enough to
            // decide the sign for ordinary texts.
            exp = std::min<int64_t>(exp * 10 + (s[i] - '0'), int64_t{1} << 40);
        }
    }
    // "123e-400" gives 2 - 400 = -398, so it is tiny; "1e400" gives 400, so it is too large.
    return lead + (negative ? -exp : exp) < 0;
}

// Parses as double for both result types, then narrows to float with its own range check. The
// grammar check rejects an empty text, which makes the front() call below valid.
template <typename F> std::optional<F> TryInvariant(std::string_view s) {
    if (!IsInvariantNumber(s)) {
        return std::nullopt;
    }
    // std::from_chars does not accept a leading plus sign.
    if (s.front() == '+') {
        s.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (end != s.data() + s.size()) {
        return std::nullopt;
    }
    // from_chars reports the same error for too small and too large and leaves `value` unset by
    // the parse, so the text itself has to tell them apart.
    if (ec == std::errc::result_out_of_range) {
        // Too small reads as zero (as a tiny value rounds); too large does not read.
        if (!IsTiny(s)) {
            return std::nullopt;
        }
        value = 0.0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<F, float>) {
        // Up to half a step past the largest float still rounds to it ("3.4028235e+38", the shortest text
        // of FLT_MAX, is a little above it); beyond, a float would be infinite.
        constexpr double kLargest = std::numeric_limits<float>::max();
        constexpr double kRoundsDown = kLargest + 0x1p103;
        // The limit itself is excluded too: it lies halfway to the next step, and the tie would
        // round to infinity.
        if (std::fabs(value) >= kRoundsDown) {
            return std::nullopt;
        }
        if (std::fabs(value) > kLargest) {
            // The value is set to the largest float with its sign kept, because converting a
            // double outside the float range is undefined.
            return static_cast<F>(std::copysign(kLargest, value));
        }
    }
    return static_cast<F>(value);
}

// Invariant form first; then a decimal comma ("1,5" is 1.5, as on a device whose locale writes it so).
// Group separators are never read, so "1,5" can't turn into 15.
template <typename F> std::optional<F> TryFloating(std::string_view s) {
    s = TrimWhite(s);
    if (auto v = TryInvariant<F>(s)) {
        return v;
    }
    // The second attempt needs exactly one comma and no point. "1,234" therefore reads as 1.234,
    // while "1,234.5" and "1,2,3" give none.
    const size_t comma = s.find(',');
    if (comma == std::string_view::npos || s.find(',', comma + 1) != std::string_view::npos ||
        s.find('.') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string dotted(s);
    dotted[comma] = '.';
    return TryInvariant<F>(dotted);
}

// Sums d/h/m/s parts; none when the text holds another character or the sum overflows.
std::optional<Duration> TryTime(std::string_view s) {
    // Works from left to right: digits build `number`, and a unit letter multiplies it and adds it
    // to `total`. "1d12h" is 86400 + 43200 = 129600 seconds. Units may come in any order and may
    // repeat, so "1h1h" is 7200. Spaces and signs are not accepted.
    int64_t number = 0;
    bool hasDigits = false;
    int64_t total = 0;
    for (char c : s) {
        if (IsDigit(c)) {
            if (__builtin_mul_overflow(number, int64_t{10}, &number) ||
                __builtin_add_overflow(number, int64_t{c - '0'}, &number)) {
                return std::nullopt;
            }
            hasDigits = true;
            continue;
        }
        int64_t unit = 0;
        switch (c) {
        case 'd':
            unit = 86400;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'm':
            unit = 60;
            break;
        case 's':
            unit = 1;
            break;
        default:
            return std::nullopt;
        }
        // A letter needs its own digits, because the number is reset after each unit: "1dh" throws
        // at 'h'.
        if (!hasDigits) {
            throw CSVException("Time [" + std::string(s) + "]: unit '" + std::string(1, c) +
                               "' has no number before it");
        }
        int64_t part = 0;
        // The overflow builtins return true when the result does not fit, so a huge count ends as
        // none rather than a wrapped sum.
        if (__builtin_mul_overflow(number, unit, &part) || __builtin_add_overflow(total, part, &total)) {
            return std::nullopt;
        }
        number = 0;
        hasDigits = false;
    }
    return Duration(total);
}

// Converts a default of unknown type to T. An exact match wins, then the listed number types and
// bool are cast; an empty value, another type, or an infinite or NaN number gives `zero`. For
// example, an int32_t default of 3 becomes 3.0f for a float cell and true for a bool cell.
template <typename T> T DefaultAs(const std::any& value, T zero) {
    if (!value.has_value()) {
        return zero;
    }
    if (const T* v = std::any_cast<T>(&value)) {
        return *v;
    }
    if (const auto* v = std::any_cast<int32_t>(&value)) {
        return static_cast<T>(*v);
    }
    if (const auto* v = std::any_cast<int64_t>(&value)) {
        return static_cast<T>(*v);
    }
    if (const auto* v = std::any_cast<float>(&value)) {
        return std::isfinite(*v) ? static_cast<T>(*v) : zero;
    }
    if (const auto* v = std::any_cast<double>(&value)) {
        return std::isfinite(*v) ? static_cast<T>(*v) : zero;
    }
    if (const auto* v = std::any_cast<bool>(&value)) {
        return static_cast<T>(*v);
    }
    return zero;
}

// Accepts a plain or an optional duration. Anything else, numbers included, gives none, which Time
// reads as zero.
std::optional<Duration> DefaultDuration(const std::any& value) {
    if (const auto* d = std::any_cast<Duration>(&value)) {
        return *d;
    }
    if (const auto* d = std::any_cast<std::optional<Duration>>(&value)) {
        return *d;
    }
    return std::nullopt;
}

} // namespace

// A text of blanks alone is not empty here, but TryInt trims it to nothing and the default is
// still used.
int32_t ParseValue::Int(CellView str, int32_t defaultValue) {
    if (!str || str->empty()) {
        return defaultValue;
    }
    return TryInt(*str).value_or(defaultValue);
}

float ParseValue::Float(CellView str, float defaultValue) {
    if (!str || str->empty()) {
        return defaultValue;
    }
    return TryFloating<float>(*str).value_or(defaultValue);
}

double ParseValue::Double(CellView str, double defaultValue) {
    if (!str || str->empty()) {
        return defaultValue;
    }
    return TryFloating<double>(*str).value_or(defaultValue);
}

// The default covers only missing or empty cells. The text is not trimmed, so " 1" is false even
// when the default is true.
bool ParseValue::Bool(CellView str, bool defaultValue) {
    if (!str || str->empty()) {
        return defaultValue;
    }
    const std::string_view s = *str;
    if (s == "1") {
        return true;
    }
    if (s.size() != 4) {
        return false;
    }
    constexpr std::string_view upper = "TRUE";
    for (size_t i = 0; i < 4; ++i) {
        // Upper-cases ASCII letters by hand, which keeps the comparison independent of the locale.
        const char c = (s[i] >= 'a' && s[i] <= 'z') ? static_cast<char>(s[i] - 'a' + 'A') : s[i];
        if (c != upper[i]) {
            return false;
        }
    }
    return true;
}

std::string ParseValue::String(CellView str) {
    return str ? std::string(*str) : std::string();
}

// An overflowing sum also gives the fallback, but the CSVException from TryTime passes through to
// the caller.
Duration ParseValue::Time(CellView str, std::optional<Duration> defaultValue) {
    const Duration fallback = defaultValue.value_or(Duration::zero());
    if (!str || str->empty()) {
        return fallback;
    }
    return TryTime(*str).value_or(fallback);
}

VorqCsvParser::ScriptedCell ParseValue::ScriptedCell(CellView str) {
    return str ? VorqCsvParser::ScriptedCell(*str) : VorqCsvParser::ScriptedCell();
}

// The default stands in for each item that is empty or does not read, so the list keeps its
// length: "1,x,,4" with default 7 gives 1, 7, 7, 4. An empty cell gives an empty list, not a list
// holding the default.
std::vector<int32_t> ParseValue::IntList(CellView str, int32_t d) {
    return GenericList<int32_t>(str, [d](std::string_view s) { return Int(s, d); });
}
std::vector<float> ParseValue::FloatList(CellView str, float d) {
    return GenericList<float>(str, [d](std::string_view s) { return Float(s, d); });
}
std::vector<double> ParseValue::DoubleList(CellView str, double d) {
    return GenericList<double>(str, [d](std::string_view s) { return Double(s, d); });
}
std::vector<bool> ParseValue::BoolList(CellView str, bool d) {
    return GenericList<bool>(str, [d](std::string_view s) { return Bool(s, d); });
}
std::vector<std::string> ParseValue::StringList(CellView str) {
    return GenericList<std::string>(str, [](std::string_view s) { return std::string(s); });
}
// Takes no default, so an item that does not read becomes zero seconds.
std::vector<Duration> ParseValue::TimeList(CellView str) {
    return GenericList<Duration>(str, [](std::string_view s) { return Time(s); });
}
std::vector<VorqCsvParser::ScriptedCell> ParseValue::ScriptedCellList(CellView str) {
    return GenericList<VorqCsvParser::ScriptedCell>(str, [](std::string_view s) { return ScriptedCell(s); });
}

// Looks at the first ':' only. "gold:2.5" gives "gold" and 2.5, and a weight that does not read
// counts as 0. With no colon, or with one at the very start, the item stays whole and weighs 0.
std::pair<std::string_view, float> ParseValue::SplitWeight(std::string_view item) {
    const size_t colon = item.find(':');
    if (colon == std::string_view::npos || colon < 1) {
        return {item, 0.0f};
    }
    const size_t open = item.find('{');
    const size_t close = item.find('}');
    const bool braces = open != std::string_view::npos && close != std::string_view::npos;
    // A colon after the closing brace separates a weight, so "box{a}:3" gives "box{a}" and 3. In
    // "box{a:1}" it belongs to the parameters, and the item stays whole. The first '}' is the one
    // compared.
    if (!braces || colon > close) {
        return {item.substr(0, colon), Float(item.substr(colon + 1), 0.0f)};
    }
    return {item, 0.0f};
}

// The default applies to the value part; a missing weight is 0 whatever the default is.
WeightList<int32_t> ParseValue::IntWeightList(CellView str, int32_t d) {
    return GenericWeightList<int32_t>(str, [d](std::string_view s) { return Int(s, d); });
}
WeightList<float> ParseValue::FloatWeightList(CellView str, float d) {
    return GenericWeightList<float>(str, [d](std::string_view s) { return Float(s, d); });
}
WeightList<double> ParseValue::DoubleWeightList(CellView str, double d) {
    return GenericWeightList<double>(str, [d](std::string_view s) { return Double(s, d); });
}
WeightList<bool> ParseValue::BoolWeightList(CellView str, bool d) {
    return GenericWeightList<bool>(str, [d](std::string_view s) { return Bool(s, d); });
}
WeightList<std::string> ParseValue::StringWeightList(CellView str) {
    return GenericWeightList<std::string>(str, [](std::string_view s) { return std::string(s); });
}
// Unlike TimeList, this passes a default on to each item's value.
WeightList<Duration> ParseValue::TimeWeightList(CellView str, std::optional<Duration> d) {
    return GenericWeightList<Duration>(str, [d](std::string_view s) { return Time(s, d); });
}
WeightList<VorqCsvParser::ScriptedCell> ParseValue::ScriptedCellWeightList(CellView str) {
    return GenericWeightList<VorqCsvParser::ScriptedCell>(str,
                                                          [](std::string_view s) { return ScriptedCell(s); });
}

void ParseValue::ThrowNotSupported(std::type_index type) {
    throw CSVException("Type " + SupportedTypes::TypeName(type) +
                       " not supported. Use ParseValue.IsTypeSupported and decomposite class first.");
}

// The returned any holds the exact C++ type of the chosen reader, for instance Duration for Time,
// and std::any_cast must name that same type.
std::any ParseValue::Object(CellView str, std::type_index type, const std::any& d) {
    // Enums are resolved through their registered info before the cell kinds are tried. The order
    // is the cell text, then the default, then the value 0.
    if (const EnumInfo* info = SupportedTypes::FindEnum(type)) {
        if (str) {
            if (const auto value = info->Find(*str)) {
                return info->box(*value);
            }
        }
        if (d.has_value()) {
            // Unboxing and boxing again gives the result the enum's own type, whatever form of
            // default unbox accepts.
            if (const auto value = info->unbox(d)) {
                return info->box(*value);
            }
        }
        return info->box(0);
    }
    CSVType kind;
    // ThrowNotSupported does not return, so `kind` is set whenever the switch is reached.
    if (!SupportedTypes::TryGetCSVType(type, kind)) {
        ThrowNotSupported(type);
    }
    switch (kind) {
    case CSVType::Int:
        return Int(str, DefaultAs<int32_t>(d, 0));
    case CSVType::Float:
        return Float(str, DefaultAs<float>(d, 0.0f));
    case CSVType::Double:
        return Double(str, DefaultAs<double>(d, 0.0));
    case CSVType::Bool:
        return Bool(str, DefaultAs<bool>(d, false));
    // Text, scripted cell and plain time list kinds ignore `d`, since their readers take no
    // default.
    case CSVType::String:
        return String(str);
    case CSVType::Time:
        return Time(str, DefaultDuration(d));
    case CSVType::ScriptedCell:
        return ScriptedCell(str);
    case CSVType::IntList:
        return IntList(str, DefaultAs<int32_t>(d, 0));
    case CSVType::FloatList:
        return FloatList(str, DefaultAs<float>(d, 0.0f));
    case CSVType::DoubleList:
        return DoubleList(str, DefaultAs<double>(d, 0.0));
    case CSVType::BoolList:
        return BoolList(str, DefaultAs<bool>(d, false));
    case CSVType::StringList:
        return StringList(str);
    case CSVType::TimeList:
        return TimeList(str);
    case CSVType::ScriptedCellList:
        return ScriptedCellList(str);
    case CSVType::IntWeightList:
        return IntWeightList(str, DefaultAs<int32_t>(d, 0));
    case CSVType::FloatWeightList:
        return FloatWeightList(str, DefaultAs<float>(d, 0.0f));
    case CSVType::DoubleWeightList:
        return DoubleWeightList(str, DefaultAs<double>(d, 0.0));
    case CSVType::BoolWeightList:
        return BoolWeightList(str, DefaultAs<bool>(d, false));
    case CSVType::StringWeightList:
        return StringWeightList(str);
    case CSVType::TimeWeightList:
        return TimeWeightList(str, DefaultDuration(d));
    case CSVType::ScriptedCellWeightList:
        return ScriptedCellWeightList(str);
    }
    // Reached only if `kind` holds a value outside the cases above; as the call does not return,
    // no return statement is needed.
    ThrowNotSupported(type);
}

} // namespace Common::VorqCsvParser::Internal

namespace Common::VorqCsvParser {

// When GetRaw finds nothing the result is an empty any, and the type is not checked. With a text
// present, an unsupported type throws.
std::any ScriptedBlock::GetObject(std::string_view key, std::type_index type) const {
    const std::string* raw = GetRaw(key);
    return raw ? Internal::ParseValue::Object(*raw, type) : std::any();
}

// `result` is overwritten even when the key is absent, so an earlier value does not survive a
// false return. If GetObject throws, `result` is left as it was.
bool ScriptedBlock::TryGetObject(std::string_view key, std::type_index type, std::any& result) const {
    result = GetObject(key, type);
    return HasKey(key);
}

} // namespace Common::VorqCsvParser
