/*
 * Changes the case of UTF-8 text without using the C locale. Map decodes one code point at a time,
 * applies the single-character ToUpper or ToLower and encodes the result again. The rules cover
 * ASCII, Latin-1, most of Latin Extended-A, basic Greek and part of Cyrillic; other characters
 * pass through unchanged. Each character maps to exactly one other, so "ß" stays as it is in upper
 * case.
 */
#include "Localization/Runtime/TextCase.h"

namespace TarnPlugins::Localization {

namespace {

// Decodes one well-formed UTF-8 sequence at `i`; false (and nothing read) for anything else.
bool Decode(std::string_view s, size_t i, char32_t& c, size_t& length) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) {
        c = lead;
        length = 1;
        return true;
    }
    size_t n = 0;
    char32_t value = 0;
    // The high bits of the lead byte give the sequence length, and the remaining bits start the
    // value. A stray continuation byte matches no pattern and is refused.
    if ((lead & 0xE0) == 0xC0) {
        n = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4;
        value = lead & 0x07;
    } else {
        return false;
    }
    // Must come before the loop, which would otherwise read past the end of a truncated sequence.
    if (i + n > s.size()) {
        return false;
    }
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) {
            return false;
        }
        // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and (3 << 6) | 0x29
        // is 0xE9, "é".
        value = (value << 6) | (b(k) & 0x3F);
    }
    // Indexed by sequence length, this refuses values that would fit a shorter form, such as C0 80
    // for zero. Surrogates and values above 0x10FFFF are refused with them.
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < minimum[n] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    c = value;
    length = n;
    return true;
}

// The inverse of Decode, with no check of its own: 0xE9 becomes C3 A9 again.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Latin Extended-A pairs upper/lower as even/odd, except in 0x0139-0x0148 and 0x0179-0x017E.
bool OddIsUpper(char32_t c) {
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
}
bool InExtendedA(char32_t c) {
    // The gaps are characters without a regular neighbour pair, such as the dotted and dotless i
    // at 0x0130 and 0x0131. 0x0178 is left out because its lower case is 0x00FF, which the callers
    // handle themselves.
    return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x0139 && c <= 0x0148) ||
           (c >= 0x014A && c <= 0x0177) || (c >= 0x0179 && c <= 0x017E);
}
// Cyrillic pairs upper/lower as even/odd in these ranges.
bool InCyrillicPairs(char32_t c) {
    return (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF);
}

template <typename F> std::string Map(std::string_view text, F map) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        size_t length = 0;
        if (!Decode(text, i, c, length)) {
            // A byte that doesn't decode is copied as it is and the scan moves on by one, so
            // broken input is preserved and the loop always advances.
            out += text[i];
            ++i;
            continue;
        }
        Encode(map(c), out);
        i += length;
    }
    return out;
}

} // namespace

char32_t TextCase::ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') {
        return c - 32;
    }
    if (c < 0x80) {
        return c;
    }
    // 0x00F7 is the division sign, which sits among the letters but has no case.
    if ((c >= 0x00E0 && c <= 0x00FE && c != 0x00F7)) {
        return c - 32;
    }
    if (c == 0x00FF) {
        return 0x0178;
    }
    if (InExtendedA(c)) {
        // The parity test flips with the range. 0x0101 is odd in an even-upper range, so it is
        // lower case and gives 0x0100; 0x013A is even in an odd-upper range and gives 0x0139.
        const bool isUpper = OddIsUpper(c) ? (c & 1) : !(c & 1);
        return isUpper ? c : c - 1;
    }
    if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) {
        return c - 32;
    }
    // Final sigma shares its capital with the ordinary sigma. ToLower turns 0x03A3 into 0x03C3, so
    // a round trip loses the final form.
    if (c == 0x03C2) {
        return 0x03A3;
    }
    if (c >= 0x0430 && c <= 0x044F) {
        return c - 32;
    }
    // This block lies 80 below in upper case, not 32: 0x0451 "ё" gives 0x0401 "Ё".
    if (c >= 0x0450 && c <= 0x045F) {
        return c - 80;
    }
    if (InCyrillicPairs(c)) {
        return (c & 1) ? c - 1 : c;
    }
    return c;
}

char32_t TextCase::ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        return c + 32;
    }
    if (c < 0x80) {
        return c;
    }
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) {
        return c + 32;
    }
    if (c == 0x0178) {
        return 0x00FF;
    }
    if (InExtendedA(c)) {
        const bool isUpper = OddIsUpper(c) ? (c & 1) : !(c & 1);
        return isUpper ? c + 1 : c;
    }
    // 0x03A2 is an unassigned gap among the Greek capitals; adding 32 would turn it into final
    // sigma.
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) {
        return c + 32;
    }
    if (c >= 0x0410 && c <= 0x042F) {
        return c + 32;
    }
    if (c >= 0x0400 && c <= 0x040F) {
        return c + 80;
    }
    if (InCyrillicPairs(c)) {
        return (c & 1) ? c : c + 1;
    }
    return c;
}

std::string TextCase::ToUpper(std::string_view text) {
    // The lambda picks the char32_t overload; the bare name ToUpper is overloaded and couldn't be
    // deduced as Map's template argument.
    return Map(text, [](char32_t c) { return ToUpper(c); });
}

std::string TextCase::ToLower(std::string_view text) {
    return Map(text, [](char32_t c) { return ToLower(c); });
}

} // namespace TarnPlugins::Localization
