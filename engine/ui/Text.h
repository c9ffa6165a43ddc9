#pragma once
// A text label: a string in a font size, style, alignment and colour, with the rich-text subset of
// RichText.h. Its preferred size comes from measuring the text; headless, with fixed advances.
#include <memory>
#include <string>

#include "engine/core/Automation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UITypes.h"

namespace Engine::UI {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic, public ILayoutElement, public ITextSource {
    DIGSITE_REFLECTED;

public:
    Text();

    [[nodiscard]] const std::string& text() const { return m_Text; }
    void SetText(std::string text);
    [[nodiscard]] int fontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    [[nodiscard]] FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style);
    [[nodiscard]] TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    [[nodiscard]] bool supportRichText() const { return m_RichText; }
    void SetSupportRichText(bool rich);
    [[nodiscard]] const std::string& font() const { return m_Font; }
    void SetFont(std::string name);
    [[nodiscard]] float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    [[nodiscard]] HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    [[nodiscard]] VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    // Best fit: the text takes the largest whole size from the minimum to the maximum at which all of
    // it fits the rectangle (wrapped at its width unless it overflows), the minimum when none does.
    [[nodiscard]] bool resizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool on);
    [[nodiscard]] int resizeTextMinSize() const { return m_MinSize; }
    void SetResizeTextMinSize(int size);
    [[nodiscard]] int resizeTextMaxSize() const { return m_MaxSize; }
    void SetResizeTextMaxSize(int size);
    // The size the text is laid out and drawn in: the best fit's when it is on, else fontSize.
    [[nodiscard]] int resolvedFontSize() const;

    // The text as shown: without its rich-text tags.
    [[nodiscard]] std::string GetDisplayText() const override;
    [[nodiscard]] const std::vector<TextRun>& runs() const;
    // Lines as laid out in the current rectangle (wrapped at its width unless the text overflows).
    [[nodiscard]] const TextLayout& layout() const;

    // Width of the longest line without wrapping; height of the text wrapped at the rectangle's width;
    // both at fontSize (a best-fit text takes its size from its rectangle, not the other way round).
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float preferredHeight() const override;
    [[nodiscard]] float minWidth() const override { return 0; }
    [[nodiscard]] float minHeight() const override { return 0; }

protected:
    // One quad per glyph cell, lines placed by the alignment.
    void PopulateMesh(VertexHelper& mesh) const override;

private:
    [[nodiscard]] const TextLayout& LayoutFor(float wrapWidth, int size) const;
    [[nodiscard]] float WrapWidth() const;
    [[nodiscard]] int BestFitSize(float width, float height) const;
    void Changed();

    std::string m_Text;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    std::string m_Font = "DejaVuSans";
    float m_LineSpacing = 1;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;

    // Measurement caches, dropped on every change.
    mutable std::vector<TextRun> m_Runs;
    mutable bool m_RunsValid = false;
    struct CachedLayout {
        float wrapWidth = -2;
        int size = 0;
        bool fontFiles = false;
        TextLayout layout;
    };
    mutable CachedLayout m_Unwrapped;
    mutable CachedLayout m_Wrapped;
    struct CachedFit {
        float width = -1, height = -1;
        bool fontFiles = false;
        int size = 0;
    };
    mutable CachedFit m_Fit;
};

} // namespace Engine::UI
