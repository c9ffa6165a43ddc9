#pragma once
// Turns a serialized text into the form it is stored in, and back. The empty text stands for nothing.
#include <string>
#include <string_view>

namespace Common::Serialization {

class ISaveDataEncoder {
public:
    virtual ~ISaveDataEncoder() = default;
    [[nodiscard]] virtual std::string Encode(std::string_view text) = 0;
    [[nodiscard]] virtual std::string Decode(std::string_view text) = 0;
};

} // namespace Common::Serialization
