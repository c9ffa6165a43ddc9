#pragma once
// The encoder the game uses: texts are stored as they are.
#include "Common/Serialization/ISaveDataEncoder.h"

namespace Common::Serialization {

class StubEncoder final : public ISaveDataEncoder {
public:
    [[nodiscard]] std::string Encode(std::string_view text) override { return std::string(text); }
    [[nodiscard]] std::string Decode(std::string_view text) override { return std::string(text); }
};

} // namespace Common::Serialization
