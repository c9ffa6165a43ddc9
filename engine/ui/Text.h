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

    // The text as shown: without its rich-text tags.
    [[nodiscard]] std::string GetDisplayText() const override;
    [[nodiscard]] const std::vector<TextRun>& runs() const;
    // Lines as laid out in the current rectangle (wrapped at its width unless the text overflows).
    [[nodiscard]] const TextLayout& layout() const;

    // Width of the longest line without wrapping; height of the text wrapped at the rectangle's width.
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float preferredHeight() const override;
    [[nodiscard]] float minWidth() const override { return 0; }
    [[nodiscard]] float minHeight() const override { return 0; }

protected:
    // One quad per glyph cell, lines placed by the alignment.
    void PopulateMesh(VertexHelper& mesh) const override;

private:
    [[nodiscard]] const TextLayout& LayoutFor(float wrapWidth) const;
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

    // Measurement caches, dropped on every change.
    mutable std::vector<TextRun> m_Runs;
    mutable bool m_RunsValid = false;
    struct CachedLayout {
        float wrapWidth = -2;
        bool fontFiles = false;
        TextLayout layout;
    };
    mutable CachedLayout m_Unwrapped;
    mutable CachedLayout m_Wrapped;
};

} // namespace Engine::UI
