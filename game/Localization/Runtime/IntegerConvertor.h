#pragma once
// Base-2 digits of integers, least significant first.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace TarnPlugins::Localization {

class IntegerConvertor {
public:
    // Empty for 0 and negative values.
    [[nodiscard]] static std::vector<int32_t> ConvertToBinary(int32_t value);
    // Sums 2^position for each digit above 0 (positions past 62 are ignored).
    [[nodiscard]] static int64_t ConvertToDecimal(const std::vector<int32_t>& digits);
};

} // namespace TarnPlugins::Localization
