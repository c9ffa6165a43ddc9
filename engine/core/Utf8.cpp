/*
 * Classifies bytes against the UTF-8 encoding: the lead byte fixes the sequence length and the
 * range allowed for the second byte, while later bytes need only be continuation bytes. The
 * whole-text check steps from sequence to sequence and fails at the first position where none
 * starts; empty text passes.
 */
#include "engine/core/Utf8.h"

namespace Engine {

size_t Utf8SequenceLength(std::string_view text, size_t at) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        low = b == 0xE0 ? 0xA0 : 0x80;  // overlong below U+0800
        high = b == 0xED ? 0x9F : 0xBF; // surrogates U+D800..U+DFFF
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        low = b == 0xF0 ? 0x90 : 0x80;  // overlong below U+10000
        high = b == 0xF4 ? 0x8F : 0xBF; // beyond U+10FFFF
    } else {
        return 0;
    }
    // Must precede the reads below: a three-byte lead with one further byte left (2 < 3) is
    // refused here.
    if (text.size() - at < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[at + k]);
        if (c < 0x80 || c > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace Engine
