/*
 * Converts a 128-bit hash between its bytes and its hexadecimal text, and derives one from archive
 * data by SHA-256. Parsing and printing both put the high digit first, so printing a parsed hash
 * gives back the input text in lower case. A digest that can't be computed comes out as the zero
 * hash, which isValid reports as false.
 */
#include "engine/bundles/Hash128.h"

#include <openssl/evp.h>

namespace Engine::Bundles {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}
} // namespace

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) {
        return std::nullopt;
    }
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < 16; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // Both digits are 0 to 15 here, so the result fits a byte: "a7" gives 10 << 4 | 7 = 167.
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return Hash128(bytes);
}

Hash128 Hash128::OfArchive(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    std::array<uint8_t, 16> bytes{};
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) == 1 && length >= 16) {
        for (size_t i = 0; i < 16; ++i) {
            bytes[i] = digest[i];
        }
    }
    return Hash128(bytes);
}

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (size_t i = 0; i < 16; ++i) {
        text[2 * i] = kDigits[m_Bytes[i] >> 4];
        text[2 * i + 1] = kDigits[m_Bytes[i] & 0xf];
    }
    return text;
}

bool Hash128::isValid() const {
    for (const uint8_t b : m_Bytes) {
        if (b != 0) {
            return true;
        }
    }
    return false;
}

} // namespace Engine::Bundles
