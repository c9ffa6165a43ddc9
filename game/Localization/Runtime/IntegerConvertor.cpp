/*
 * Converts between integers and lists of binary digits, lowest digit first: 6 becomes 0, 1, 1 and
 * back.
 */
#include "Localization/Runtime/IntegerConvertor.h"

namespace TarnPlugins::Localization {

std::vector<int32_t> IntegerConvertor::ConvertToBinary(int32_t value) {
    std::vector<int32_t> digits;
    while (value > 0) {
        digits.push_back(value & 1);
        value >>= 1;
    }
    return digits;
}

int64_t IntegerConvertor::ConvertToDecimal(const std::vector<int32_t>& digits) {
    int64_t sum = 0;
    // Stopping at position 62 keeps the shift and the sum within a signed 64-bit value.
    for (size_t i = 0; i < digits.size() && i < 63; ++i) {
        if (digits[i] > 0) {
            sum += int64_t{1} << i;
        }
    }
    return sum;
}

} // namespace TarnPlugins::Localization
