/*
 * Converts between float colour channels and HTML text. Parsing turns both forms, hexadecimal and
 * named, into one 32-bit value with red in the top byte and alpha in the lowest, which FromRgba
 * unpacks to 0..1. Writing goes channel by channel through ToByte and AppendHex.
 */
#include "engine/ui/ColorUtility.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace Engine::UI {

namespace {

// Gives 0 to 15, or -1 for any other character, which the parser takes as a reason to reject the
// text.
int HexDigit(char c) {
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

struct Named {
    std::string_view name;
    uint32_t rgba;
};

// Names must be in lower case here, since the input is lowered and then compared exactly.
constexpr std::array<Named, 23> kNames{{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
}};

Color FromRgba(uint32_t v) {
    return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
            static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

// Clamping comes first so the result stays within 0..255 and fits two hex digits. Halves round up:
// 0.5 gives 127.5, then 128, written as "80".
int ToByte(float v) {
    const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<int>(std::lround(c * 255.0f));
}

void AppendHex(std::string& out, int byte) {
    static const char* digits = "0123456789ABCDEF";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}

} // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    if (text.empty()) {
        return false;
    }
    if (text[0] == '#') {
        const std::string_view hex = text.substr(1);
        const size_t n = hex.size();
        // This check also keeps the digits within the eight slots of `values`.
        if (n != 3 && n != 4 && n != 6 && n != 8) {
            return false;
        }
        int values[8];
        for (size_t i = 0; i < n; ++i) {
            values[i] = HexDigit(hex[i]);
            if (values[i] < 0) {
                return false;
            }
        }
        uint32_t rgba = 0;
        if (n <= 4) {
            for (size_t i = 0; i < 4; ++i) {
                // With three digits the fourth pass supplies F, so the colour is opaque.
                const int v = i < n ? values[i] : 0xF;
                // Times 17 doubles a digit: A is 10, and 170 is AA. "#F80" thus becomes FF8800FF.
                rgba = (rgba << 8) | static_cast<uint32_t>(v * 17);
            }
        } else {
            for (size_t i = 0; i < 8; i += 2) {
                // Six digits leave the last pair to the FF default. The length is even here, so a
                // pair that starts inside the text also ends inside it.
                const int v = i < n ? values[i] * 16 + values[i + 1] : 0xFF;
                rgba = (rgba << 8) | static_cast<uint32_t>(v);
            }
        }
        out = FromRgba(rgba);
        return true;
    }
    std::string lower;
    lower.reserve(text.size());
    for (char c : text) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char
        // above 127 can be.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& named : kNames) {
        if (named.name == lower) {
            out = FromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
    std::string out;
    AppendHex(out, ToByte(color.r));
    AppendHex(out, ToByte(color.g));
    AppendHex(out, ToByte(color.b));
    return out;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
    std::string out = ToHtmlStringRGB(color);
    AppendHex(out, ToByte(color.a));
    return out;
}

} // namespace Engine::UI
