#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The number half of the composite format: standard ("N0", "F2", "P", "X8", "G") and custom ("0.00",
// "#,##0") formats over one integer or floating-point value. Internal to the formatter.
namespace Engine::FormatInternal {

struct NumberSource {
    bool isInteger = false;
    bool isFloat = false;
    bool negative = false;
    uint64_t magnitude = 0; // integers
    uint64_t rawBits = 0;   // integers, for hex
    int bits = 64;
    double value = 0.0; // floating point
};

// Appends the number in `format` to `out`; false when the format does not apply to it.
[[nodiscard]] bool FormatNumber(const NumberSource& n, std::string_view format, std::string& out);

} // namespace Engine::FormatInternal
