#pragma once
// Stores texts as the Base64 form of their UTF-8 bytes; nothing for an empty text or bad Base64.
#include "Common/Serialization/ISaveDataEncoder.h"

namespace Common::Serialization {

class Base64SaveDataEncoder final : public ISaveDataEncoder {
public:
    [[nodiscard]] std::string Encode(std::string_view text) override;
    [[nodiscard]] std::string Decode(std::string_view text) override;
};

} // namespace Common::Serialization
