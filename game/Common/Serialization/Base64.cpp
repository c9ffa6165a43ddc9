/*
 * Encode packs three bytes into 24 bits and writes them as four 6-bit characters; Decode reverses
 * this through a lookup table built at compile time from the same alphabet.
 */
#include "Common/Serialization/Base64.h"

#include <array>

namespace Common::Serialization::Base64 {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) {
        // Marks characters outside the alphabet, since 0 is the valid value of 'A'.
        v = -1;
    }
    for (int i = 0; i < 64; ++i) {
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return t;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();
} // namespace

std::string Encode(const unsigned char* data, size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < size; i += 3) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left. The single byte 77 ('M') splits into 19 and 16, giving "TQ==";
    // two bytes fill a third character and need one '='.
    if (i < size) {
        uint32_t v = uint32_t(data[i]) << 16;
        if (i + 1 < size) {
            v |= uint32_t(data[i + 1]) << 8;
        }
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Empty text passes the length test and gives an empty vector, not nullopt.
std::optional<std::vector<unsigned char>> Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // Padding only at the very end, in the last two places.
                if (i + 4 != text.size() || k < 2) {
                    return std::nullopt;
                }
                v[k] = 0;
                ++pad;
            } else {
                // Refuses a character after padding, as in "TQ=A".
                if (pad > 0) {
                    return std::nullopt;
                }
                v[k] = kTable[static_cast<unsigned char>(c)];
                if (v[k] < 0) {
                    return std::nullopt;
                }
            }
        }
        // "TQ==" gives 19, 16, 0, 0, and the top byte of n is 77 again. Each '=' drops one output
        // byte, so only that one is kept.
        const uint32_t n =
            (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out.push_back(static_cast<unsigned char>(n >> 16));
        if (pad < 2) {
            out.push_back(static_cast<unsigned char>((n >> 8) & 0xFF));
        }
        if (pad < 1) {
            out.push_back(static_cast<unsigned char>(n & 0xFF));
        }
    }
    return out;
}

} // namespace Common::Serialization::Base64
