/*
 * Splits marked-up text into styled runs, then breaks the runs into measured lines. The parser
 * keeps a counter or stack for each tag kind and starts a new run whenever a tag takes effect.
 * Line pieces refer back to their run by index, so the run list has to be kept, in the same order,
 * to find a piece's style.
 */
#include "engine/ui/RichText.h"

#include <charconv>

#include "engine/ui/ColorUtility.h"
#include "engine/ui/Font.h"

namespace Engine::UI {

namespace {

enum class TagKind { None, Bold, Italic, Color, Size };

// The length covers the whole tag including both angle brackets, and is what the parser skips once
// the tag takes effect.
struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    Color color;
    float size = 0;
    size_t length = 0;
};

// Strips one pair of matching quotes. The size check keeps a lone quote character from counting as
// both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Reads a tag at the start of `s` (which begins with '<'); kind None when it is not one of ours.
Tag ReadTag(std::string_view s) {
    Tag tag;
    const size_t end = s.find('>');
    // Without a closing bracket the '<' is plain text.
    if (end == std::string_view::npos) {
        return tag;
    }
    std::string_view body = s.substr(1, end - 1);
    tag.length = end + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "b") {
            tag.kind = TagKind::Bold;
        } else if (body == "i") {
            tag.kind = TagKind::Italic;
        } else if (body == "color") {
            tag.kind = TagKind::Color;
        } else if (body == "size") {
            tag.kind = TagKind::Size;
        }
        return tag;
    }
    if (body == "b") {
        tag.kind = TagKind::Bold;
    } else if (body == "i") {
        tag.kind = TagKind::Italic;
    } else if (body.starts_with("color=")) {
        if (ColorUtility::TryParseHtmlString(Unquote(body.substr(6)), tag.color)) {
            tag.kind = TagKind::Color;
        }
    } else if (body.starts_with("size=")) {
        const std::string_view v = Unquote(body.substr(5));
        float size = 0;
        const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The whole value has to be a positive number, so "12" is accepted while "12px" and "0"
        // leave the tag as visible text.
        if (ec == std::errc() && ptr == v.data() + v.size() && size > 0) {
            tag.kind = TagKind::Size;
            tag.size = size;
        }
    }
    return tag;
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        TextRun plain;
        plain.text = std::string(text);
        runs.push_back(std::move(plain));
        return runs;
    }
    // Bold and italic only need a depth, but colour and size need stacks so that closing an inner
    // tag brings back the outer value.
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    TextRun current;
    // Emits the pending text under the style it was collected with, then loads the style now in
    // force. It therefore runs both before and after a tag changes the state: "a<b>c</b>" gives a
    // plain run "a" and a bold run "c". Empty text yields no run.
    auto flush = [&] {
        if (!current.text.empty()) {
            runs.push_back(current);
        }
        current.text.clear();
        current.bold = bold > 0;
        current.italic = italic > 0;
        current.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        current.size = sizes.empty() ? 0 : sizes.back();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const Tag tag = ReadTag(text.substr(i));
            bool applied = tag.kind != TagKind::None;
            if (applied) {
                if (!tag.closing) {
                    flush();
                    switch (tag.kind) {
                    case TagKind::Bold:
                        ++bold;
                        break;
                    case TagKind::Italic:
                        ++italic;
                        break;
                    case TagKind::Color:
                        colors.push_back(tag.color);
                        break;
                    case TagKind::Size:
                        sizes.push_back(tag.size);
                        break;
                    case TagKind::None:
                        break;
                    }
                } else {
                    // Closing tags are matched by kind, not by nesting order, so "<b><i>x</b></i>"
                    // is accepted. One with nothing open stays in the text.
                    const bool open = (tag.kind == TagKind::Bold && bold > 0) ||
                                      (tag.kind == TagKind::Italic && italic > 0) ||
                                      (tag.kind == TagKind::Color && !colors.empty()) ||
                                      (tag.kind == TagKind::Size && !sizes.empty());
                    applied = open;
                    if (open) {
                        flush();
                        switch (tag.kind) {
                        case TagKind::Bold:
                            --bold;
                            break;
                        case TagKind::Italic:
                            --italic;
                            break;
                        case TagKind::Color:
                            colors.pop_back();
                            break;
                        case TagKind::Size:
                            sizes.pop_back();
                            break;
                        case TagKind::None:
                            break;
                        }
                    }
                }
            }
            if (applied) {
                i += tag.length;
                flush();
                continue;
            }
        }
        // For a rejected tag only the '<' is taken here, and scanning goes on with the next
        // character, so a valid tag further along is still found.
        current.text += text[i];
        ++i;
    }
    flush();
    // Callers get at least one run, even for empty text or text made only of tags.
    if (runs.empty()) {
        runs.push_back(TextRun{});
    }
    return runs;
}

// Goes through the parser, so tags it does not recognise stay in the result.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& run : ParseRichText(text, true)) {
        out += run.text;
    }
    return out;
}

// Measures word by word and adds each word to the current line, which is closed at a newline, on
// wrapping and at the end. Text sizes may differ between runs, so each line takes its height from
// its largest one.
TextLayout LayOutText(const std::vector<TextRun>& runs, const Font& font, float fontSize, bool bold,
                      float lineSpacing, float wrapWidth) {
    TextLayout layout;
    TextLine line;
    float lineMaxSize = 0;
    auto endLine = [&] {
        // A line without any pieces, such as one between two newlines, gets the height of the base
        // font size.
        const float size = lineMaxSize > 0 ? lineMaxSize : fontSize;
        line.height = font.LineHeight(size) * lineSpacing;
        layout.width = std::max(layout.width, line.width);
        layout.height += line.height;
        layout.lines.push_back(std::move(line));
        // The line was just moved from, so it is reset before reuse.
        line = TextLine{};
        lineMaxSize = 0;
    };
    auto addPiece = [&](size_t run, const std::string& text, float width, float size) {
        // Consecutive words of one run share a piece; a new piece starts only when the run changes
        // or a line begins.
        if (!line.pieces.empty() && line.pieces.back().run == run) {
            line.pieces.back().text += text;
            line.pieces.back().width += width;
        } else {
            line.pieces.push_back({run, text, width});
        }
        line.width += width;
        lineMaxSize = std::max(lineMaxSize, size);
    };
    float trailing = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const float size = run.size > 0 ? run.size : fontSize;
        const bool isBold = bold || run.bold;
        // Decoding first makes each advance belong to a whole code point, not to a byte.
        const std::u32string cps = DecodeUtf8(run.text);
        // A word is a stretch without spaces; the spaces after it stay on its line.
        size_t i = 0;
        while (i < cps.size()) {
            if (cps[i] == U'\n') {
                endLine();
                trailing = 0;
                ++i;
                continue;
            }
            size_t j = i;
            float width = 0;
            while (j < cps.size() && cps[j] != U' ' && cps[j] != U'\n') {
                width += font.Advance(cps[j], size, isBold);
                ++j;
            }
            float spaceWidth = 0;
            while (j < cps.size() && cps[j] == U' ') {
                spaceWidth += font.Advance(U' ', size, isBold);
                ++j;
            }
            // The width checks keep the first word of a line from wrapping, however long it is,
            // and keep a stretch of only spaces from causing a break. The small tolerance absorbs
            // rounding in the summed advances.
            if (wrapWidth > 0 && line.width > 0 && width > 0 &&
                line.width - trailing + width > wrapWidth + 1e-3f) {
                endLine();
            }
            addPiece(r, EncodeUtf8(std::u32string_view(cps).substr(i, j - i)), width + spaceWidth, size);
            trailing = width > 0 ? spaceWidth : trailing + spaceWidth;
            i = j;
        }
    }
    // Closes the last line, which no newline ends. Empty text therefore gives one line, and "a\n"
    // gives two, the second one empty.
    endLine();
    return layout;
}

} // namespace Engine::UI
