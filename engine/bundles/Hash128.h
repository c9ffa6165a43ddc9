#pragma once
// A 128-bit content hash: the version key of a cached bundle. Its text is exactly 32 hexadecimal digits
// (either case when parsed, lower case when printed), so a hash is always safe as a folder name.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Bundles {

class Hash128 {
public:
    Hash128() = default;
    explicit Hash128(const std::array<uint8_t, 16>& bytes) : m_Bytes(bytes) {}

    // None unless `text` is exactly 32 hexadecimal digits.
    [[nodiscard]] static std::optional<Hash128> Parse(std::string_view text);
    // The first 16 bytes of the SHA-256 of `data`: the hash a bundle archive is published under.
    [[nodiscard]] static Hash128 OfArchive(std::string_view data);

    [[nodiscard]] std::string ToString() const;
    // False for the zero hash, which stands for "no hash".
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] const std::array<uint8_t, 16>& bytes() const { return m_Bytes; }

    bool operator==(const Hash128&) const = default;
    auto operator<=>(const Hash128&) const = default;

private:
    std::array<uint8_t, 16> m_Bytes{};
};

} // namespace Engine::Bundles
