#pragma once
// HTML colour texts.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine::UI {

class ColorUtility {
public:
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hexadecimal, any case) and the basic colour names
    // ("red", "cyan", "blue", "darkblue", "lightblue", "purple", "yellow", "lime", "fuchsia", "white",
    // "silver", "grey", "gray", "black", "orange", "brown", "maroon", "green", "olive", "navy", "teal",
    // "aqua", "magenta"). False, with `out` unchanged, for anything else.
    [[nodiscard]] static bool TryParseHtmlString(std::string_view text, Color& out);
    // "RRGGBB" and "RRGGBBAA", upper case, without the number sign.
    [[nodiscard]] static std::string ToHtmlStringRGB(const Color& color);
    [[nodiscard]] static std::string ToHtmlStringRGBA(const Color& color);
};

} // namespace Engine::UI
