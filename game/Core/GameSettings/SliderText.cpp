#include "Core/GameSettings/SliderText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace Core::GameSettings {

namespace {
// The float's shortest round-trip text in fixed notation ("0.29", "-1.75", "1e+30" written out in full).
std::string Shortest(float value) {
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return done.ec == std::errc() ? std::string(buffer, done.ptr) : std::string("0");
}
} // namespace

std::string FormatTenths(float raw) {
    if (!std::isfinite(raw)) {
        return "0.0";
    }
    // The float's exact value times ten is exact in a double; round halves away from zero.
    const double tenths = std::round(static_cast<double>(raw) * 10.0);
    if (std::fabs(tenths) >= 1e15) {
        return Shortest(raw);
    }
    const auto t = static_cast<int64_t>(std::fabs(tenths));
    // Written front to back: GCC 12 at -O3 reports inserting at the front of a string as an overflow.
    std::string text = tenths < 0 && t != 0 ? "-" : "";
    text += std::to_string(t / 10);
    text += '.';
    text += std::to_string(t % 10);
    return text;
}

std::string FormatPercent(float raw) {
    if (!std::isfinite(raw)) {
        return "0%";
    }
    std::string text = Shortest(raw);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        text.erase(0, 1);
    }
    const auto dot = text.find('.');
    std::string digits = dot == std::string::npos ? text : text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    fraction.resize(2, '0');
    digits += fraction;
    // Truncated toward zero: the digits past the second decimal are dropped.
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return "0%";
    }
    std::string percent = negative ? "-" : "";
    percent.append(digits, first);
    percent += '%';
    return percent;
}

} // namespace Core::GameSettings
