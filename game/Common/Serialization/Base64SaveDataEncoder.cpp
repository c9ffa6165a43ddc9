/*
 * Leaves the conversion to Base64 and turns its nullopt into an empty string, so a caller of
 * Decode can't tell bad input from empty text.
 */
#include "Common/Serialization/Base64SaveDataEncoder.h"

#include "Common/Serialization/Base64.h"

namespace Common::Serialization {

std::string Base64SaveDataEncoder::Encode(std::string_view text) {
    return text.empty() ? std::string() : Base64::Encode(text);
}

std::string Base64SaveDataEncoder::Decode(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    auto bytes = Base64::Decode(text);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

} // namespace Common::Serialization
