#pragma once
// Composite formatting for the game's texts: "{0}", "{1,5}", "{0,-5}", "{0:00}", "{0:N0}", "{0:P}",
// "{0:F2}", "{{" and "}}". Culture-invariant: '.' decimals, ',' groups, no locale look-ups.
//
// Items: {index[,alignment][:format]}. A positive alignment pads on the left, a negative one on the right.
// Number formats:
//   standard  D[n] (integers), X[n]/x[n] (integers), N[n], F[n], P[n], E[n]/e[n], G[n], R;
//             N, F and P default to 2 decimals; P multiplies by 100 and appends "%" ("50.00%").
//   custom    '0' and '#' digit placeholders, '.', ',' (groups, or /1000 before the point), '%',
//             ';' sections (positive;negative;zero), '\' escapes and quoted literals.
// Values: integers, floats and doubles (shortest round-trip by default: "1", "3.5"), strings, chars,
// bools ("True"/"False"), and any type with `std::string ToString(std::string_view format) const` or
// `std::string ToString() const`. Rounding is half away from zero on the value's exact decimal form
// (custom formats first round doubles to 15 and floats to 7 significant digits).
//
// A malformed format (unbalanced braces, missing argument, bad number format) is logged as an error and
// the format text comes back unchanged; nothing throws.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

namespace Detail {
template <typename T>
concept HasFormatToString = requires(const T& v, std::string_view f) {
    { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasPlainToString = !HasFormatToString<T> && requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
} // namespace Detail

// One argument of a composite format. It refers to the caller's value (strings are views) and lives only
// for the call it is made for.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Char, String, Custom };

    FormatArg(bool v) : m_Kind(Kind::Bool) { m_Value.b = v; }
    FormatArg(char v) : m_Kind(Kind::Char) { m_Value.c = v; }
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T v) : m_Kind(Kind::Signed), m_Bits(sizeof(T) * 8) {
        m_Value.i = v;
    }
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : m_Kind(Kind::Unsigned), m_Bits(sizeof(T) * 8) {
        m_Value.u = v;
    }
    FormatArg(float v) : m_Kind(Kind::Float) { m_Value.d = v; }
    FormatArg(double v) : m_Kind(Kind::Double) { m_Value.d = v; }
    FormatArg(const char* v) : m_Kind(Kind::String), m_Text(v ? v : "") {}
    // Other pointers would silently print as booleans.
    template <typename T> FormatArg(const T*) = delete;
    FormatArg(std::string_view v) : m_Kind(Kind::String), m_Text(v) {}
    FormatArg(const std::string& v) : m_Kind(Kind::String), m_Text(v) {}
    template <typename T>
    requires Detail::HasFormatToString<T> FormatArg(const T& v) : m_Kind(Kind::Custom) {
        m_Value.p = &v;
        m_Custom = [](const void* p, std::string_view f) -> std::string {
            return static_cast<const T*>(p)->ToString(f);
        };
    }
    template <typename T>
    requires Detail::HasPlainToString<T> FormatArg(const T& v) : m_Kind(Kind::Custom) {
        m_Value.p = &v;
        m_Custom = [](const void* p, std::string_view) -> std::string {
            return static_cast<const T*>(p)->ToString();
        };
    }

    [[nodiscard]] Kind GetKind() const { return m_Kind; }

    // Appends the value formatted with `format` (empty for the default form) to `out`; false when the
    // format does not apply to this value (out is then unchanged).
    [[nodiscard]] bool AppendTo(std::string& out, std::string_view format) const;

private:
    Kind m_Kind;
    int m_Bits = 64;
    union {
        int64_t i;
        uint64_t u;
        double d;
        bool b;
        char c;
        const void* p;
    } m_Value{};
    std::string_view m_Text;
    std::string (*m_Custom)(const void*, std::string_view) = nullptr;
};

// Formats with a list of arguments; see the top of this file.
[[nodiscard]] std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <typename... Args> [[nodiscard]] std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

// One value with a number format ("N0", "F2", "00"); empty gives the default form. A format that does not
// apply is logged and gives the value's default form.
[[nodiscard]] std::string FormatValue(const FormatArg& value, std::string_view format = {});

// Shortest round-trip text of a float or double: "1", "3.5", "0.1", "1E+20", "NaN", "-Infinity".
[[nodiscard]] std::string ToString(double value);
[[nodiscard]] std::string ToString(float value);

} // namespace Engine
