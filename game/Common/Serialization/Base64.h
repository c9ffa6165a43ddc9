#pragma once
// Base64 with the standard alphabet and '=' padding.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Serialization::Base64 {

[[nodiscard]] std::string Encode(const unsigned char* data, size_t size);
[[nodiscard]] inline std::string Encode(std::string_view bytes) {
    return Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
// None for text that is not padded Base64 (whitespace is not accepted either).
[[nodiscard]] std::optional<std::vector<unsigned char>> Decode(std::string_view text);

} // namespace Common::Serialization::Base64
