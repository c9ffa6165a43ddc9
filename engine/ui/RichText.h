#pragma once
// The rich-text subset of texts: <b>...</b>, <i>...</i>, <color=#RRGGBB[AA] or name>...</color> and
// <size=N>...</size>, nested. A tag that is not one of these, or a closing tag without its opening one,
// is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine::UI {

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    // 0: the text's own font size.
    float size = 0;
};

// Runs of text with their styles; with `richText` off, one run of the text as written.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, bool richText = true);
// The text without its tags.
[[nodiscard]] std::string StripRichText(std::string_view text);

class Font;

struct TextLine {
    // Pieces of runs on this line, in order.
    struct Piece {
        size_t run = 0;
        std::string text;
        float width = 0;
    };
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
};

// Breaks runs into lines: at every "\n", and between words where a line would pass `wrapWidth`
// (no wrapping when it is 0 or less). A word longer than the width gets a line of its own.
[[nodiscard]] TextLayout LayOutText(const std::vector<TextRun>& runs, const Font& font, float fontSize,
                                    bool bold, float lineSpacing, float wrapWidth);

} // namespace Engine::UI
