/*
 * Converts cache text to and from Base64, using an empty optional as the failure result.
 */
#include "libs/liveops/Runtime/Cache/OrvanSaveDataEncoders.h"

#include "Common/Serialization/Base64.h"

namespace Common::OrvanLiveOps {

std::optional<std::string> Base64OrvanSaveDataEncoder::Encode(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return Common::Serialization::Base64::Encode(text);
}

std::optional<std::string> Base64OrvanSaveDataEncoder::Decode(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    auto bytes = Common::Serialization::Base64::Decode(text);
    // Malformed input gives the same empty result as empty input, so a caller can't tell them
    // apart. Decoded bytes are copied without checking that they form valid UTF-8.
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

} // namespace Common::OrvanLiveOps
