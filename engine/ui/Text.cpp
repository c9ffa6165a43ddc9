/*
 * Turns a string into measured lines and then into one coloured quad for each character that is
 * not a space. Setters store a value and drop the cached runs, layouts and best-fit size; the
 * const getters rebuild what they need on the next call. Drawing goes from PopulateMesh to
 * layout(), which takes the wrap width from the rectangle and the size from the best fit or the
 * font size, and LayoutFor measures the runs with the font. The rectangle is an input that no
 * setter here sees change, so its size is part of the cache keys.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// The mutable caches stay out of the field list, since they are derived from these settings and
// the rectangle.
DIGSITE_TYPE(Engine::UI::Text, "Engine.UI.Text")
    .Module("Engine")
    .Base<Engine::UI::Graphic>()
    .Implements<Engine::UI::ILayoutElement>()
    .Implements<Engine::ITextSource>()
    .Field("m_Text", &Engine::UI::Text::m_Text)
    .Field("m_FontSize", &Engine::UI::Text::m_FontSize)
    .Field("m_FontStyle", &Engine::UI::Text::m_FontStyle)
    .Field("m_Alignment", &Engine::UI::Text::m_Alignment)
    .Field("m_RichText", &Engine::UI::Text::m_RichText)
    .Field("m_Font", &Engine::UI::Text::m_Font)
    .Field("m_LineSpacing", &Engine::UI::Text::m_LineSpacing)
    .Field("m_HorizontalOverflow", &Engine::UI::Text::m_HorizontalOverflow)
    .Field("m_VerticalOverflow", &Engine::UI::Text::m_VerticalOverflow)
    .Field("m_BestFit", &Engine::UI::Text::m_BestFit)
    .Field("m_MinSize", &Engine::UI::Text::m_MinSize)
    .Field("m_MaxSize", &Engine::UI::Text::m_MaxSize);

namespace Engine::UI {

namespace {
// The largest size a best fit tries (sizes from a scene file are held to 1 .. this).
constexpr int kMaxBestFitSize = 1000;
} // namespace

Text::Text() {
    m_Color = Color(50.0f / 255, 50.0f / 255, 50.0f / 255, 1);
}

// A wrap width of -2 matches no request, as LayoutFor is asked for 0 or a positive width, so both
// layouts are measured again on next use.
void Text::Changed() {
    m_RunsValid = false;
    m_Unwrapped.wrapWidth = -2;
    m_Wrapped.wrapWidth = -2;
    m_Fit.width = -1;
    UISystem::MarkDirty();
}

// An equal string is ignored, so code that sets the same label every frame causes no new measuring
// or layout pass.
void Text::SetText(std::string text) {
    if (text != m_Text) {
        m_Text = std::move(text);
        Changed();
    }
}

void Text::SetFontSize(int size) {
    if (size != m_FontSize) {
        m_FontSize = size;
        Changed();
    }
}

void Text::SetFontStyle(FontStyle style) {
    m_FontStyle = style;
    Changed();
}

// Alignment is applied in PopulateMesh to finished lines, so the measurements stay valid and only
// the UI is marked dirty.
void Text::SetAlignment(TextAnchor alignment) {
    m_Alignment = alignment;
    UISystem::MarkDirty();
}

void Text::SetSupportRichText(bool rich) {
    m_RichText = rich;
    Changed();
}

void Text::SetFont(std::string name) {
    m_Font = std::move(name);
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    m_LineSpacing = spacing;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    m_HorizontalOverflow = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    m_VerticalOverflow = mode;
    Changed();
}

void Text::SetResizeTextForBestFit(bool on) {
    m_BestFit = on;
    Changed();
}

void Text::SetResizeTextMinSize(int size) {
    m_MinSize = size;
    Changed();
}

void Text::SetResizeTextMaxSize(int size) {
    m_MaxSize = size;
    Changed();
}

std::string Text::GetDisplayText() const {
    return m_RichText ? StripRichText(m_Text) : m_Text;
}

// The pieces of a layout index into this vector, so both must come from the same text; Changed
// drops them together.
const std::vector<TextRun>& Text::runs() const {
    if (!m_RunsValid) {
        m_Runs = ParseRichText(m_Text, m_RichText);
        m_RunsValid = true;
    }
    return m_Runs;
}

// Unwrapped and wrapped layouts have a slot each, so preferredWidth and a wrapped preferredHeight
// don't displace each other within a pass. The returned reference is overwritten by the next miss
// in its slot.
const TextLayout& Text::LayoutFor(float wrapWidth, int size) const {
    CachedLayout& cache = wrapWidth <= 0 ? m_Unwrapped : m_Wrapped;
    // No setter runs when this switch flips, so it belongs to the key; without it a layout
    // measured with the other advances would be reused.
    const bool files = Font::UseFontFiles();
    if (cache.wrapWidth != wrapWidth || cache.size != size || cache.fontFiles != files) {
        const auto font = Font::Get(m_Font);
        const bool bold = m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic;
        cache.layout = LayOutText(runs(), *font, static_cast<float>(size), bold, m_LineSpacing, wrapWidth);
        cache.wrapWidth = wrapWidth;
        cache.size = size;
        cache.fontFiles = files;
    }
    return cache.layout;
}

// Zero means no wrapping, which is also the answer while the rectangle has no width yet.
float Text::WrapWidth() const {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    return m_HorizontalOverflow == HorizontalWrapMode::Wrap && width > 0 ? width : 0;
}

// Binary search over the sizes: a larger size never fits where a smaller one doesn't.
int Text::BestFitSize(float width, float height) const {
    // The minimum wins over a smaller maximum: 50 and 40 give 50 for both ends.
    const int lo = std::clamp(m_MinSize, 1, kMaxBestFitSize);
    const int hi = std::clamp(m_MaxSize, lo, kMaxBestFitSize);
    const auto font = Font::Get(m_Font);
    const bool bold = m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic;
    const float wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap && width > 0 ? width : 0;
    constexpr float kSlack = 1e-3f;
    // Each trial is measured outside the cache, so the search leaves the layouts in use alone.
    const auto fits = [&](int size) {
        const TextLayout l = LayOutText(runs(), *font, static_cast<float>(size), bold, m_LineSpacing, wrap);
        return l.width <= width + kSlack && l.height <= height + kSlack;
    };
    // Text with room to spare is settled by this one measurement, and the search below can then
    // end at hi - 1.
    if (fits(hi)) {
        return hi;
    }
    int best = lo; // the smallest size even when it doesn't fit
    int a = lo, b = hi - 1;
    // With sizes 10 to 40 and 22 the largest that fits, 40 fails first, then 24 fails, 16, 20 and
    // 22 fit, 23 fails, and 22 is returned.
    while (a <= b) {
        const int mid = a + (b - a) / 2;
        if (fits(mid)) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    return best;
}

int Text::resolvedFontSize() const {
    if (!m_BestFit) {
        return m_FontSize;
    }
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const bool files = Font::UseFontFiles();
    // The position of the rectangle is no part of the key, since moving a label can't change the
    // size that fits.
    if (m_Fit.width != r.width || m_Fit.height != r.height || m_Fit.fontFiles != files) {
        m_Fit.size = BestFitSize(r.width, r.height);
        m_Fit.width = r.width;
        m_Fit.height = r.height;
        m_Fit.fontFiles = files;
    }
    return m_Fit.size;
}

const TextLayout& Text::layout() const {
    return LayoutFor(WrapWidth(), resolvedFontSize());
}

float Text::preferredWidth() const {
    return LayoutFor(0, m_FontSize).width;
}

float Text::preferredHeight() const {
    return LayoutFor(WrapWidth(), m_FontSize).height;
}

void Text::PopulateMesh(VertexHelper& mesh) const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const TextLayout& lines = layout();
    const auto font = Font::Get(m_Font);
    const bool bold = m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic;
    // The top of the first line, with y growing upwards. A text 40 high in a rectangle 100 high at
    // y 0 starts at 100 for a fraction of 0, at 70 for 0.5 and at 40 for 1.
    float y = r.y + r.height - (r.height - lines.height) * VerticalFraction(m_Alignment);
    const std::vector<TextRun>& textRuns = runs();
    for (const TextLine& line : lines.lines) {
        // A line is dropped whole when its lower edge would fall below the rectangle, and so is
        // everything after it. The small slack keeps a line that fits exactly despite rounding.
        if (m_VerticalOverflow == VerticalWrapMode::Truncate && y - line.height < r.y - 1e-3f) {
            break;
        }
        float x = r.x + (r.width - line.width) * HorizontalFraction(m_Alignment);
        for (const TextLine::Piece& piece : line.pieces) {
            const TextRun& run = textRuns[piece.run];
            // A size given by the run itself wins over both the font size and the best fit.
            const float size = run.size > 0 ? run.size : static_cast<float>(resolvedFontSize());
            const Color color = run.color ? *run.color : m_Color;
            for (char32_t cp : DecodeUtf8(piece.text)) {
                const float advance = font->Advance(cp, size, bold || run.bold);
                // A space moves the pen on but needs no quad.
                if (cp != U' ') {
                    mesh.AddQuad({x, y - size}, {x + advance, y}, color);
                }
                x += advance;
            }
        }
        y -= line.height;
    }
}

} // namespace Engine::UI
