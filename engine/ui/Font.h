#pragma once
// Fonts for measuring (and later drawing) texts. Headless runs measure with a fixed advance per glyph so
// that layout is the same on every machine; with font files switched on, a TrueType file gives the real
// advances: "Fonts/<name>.ttf" in the content, else the system's DejaVu folder.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font called `name` ("DejaVuSans" when empty), loaded once.
    [[nodiscard]] static std::shared_ptr<const Font> Get(std::string_view name);
    // A font from a file's bytes (`source` names it in messages); the fixed-advance fallback, with an error
    // line, when the bytes are no usable TrueType font.
    [[nodiscard]] static std::shared_ptr<const Font>
    FromData(std::string name, std::vector<unsigned char> data, std::string_view source);
    // Off by default; the windowed game switches it on. Changing it forgets the loaded fonts.
    static void SetUseFontFiles(bool use);
    [[nodiscard]] static bool UseFontFiles();
    static void Clear();

    [[nodiscard]] const std::string& name() const { return m_Name; }
    // True when the metrics are the fixed-advance fallback.
    [[nodiscard]] bool isFixedAdvance() const { return m_Info == nullptr; }
    // The file's bytes, for a renderer; empty for the fallback.
    [[nodiscard]] const std::vector<unsigned char>& data() const { return m_Data; }

    // Horizontal advance of one code point at a font size in pixels.
    [[nodiscard]] float Advance(char32_t codePoint, float size, bool bold) const;
    // Distance between two baselines at a font size, before line spacing.
    [[nodiscard]] float LineHeight(float size) const;

    // The fallback's advance and line height, as fractions of the font size.
    static constexpr float FixedAdvance = 0.5f;
    static constexpr float FixedBoldAdvance = 0.55f;
    static constexpr float FixedLineHeight = 1.2f;

private:
    Font() = default;
    struct Info;
    std::string m_Name;
    std::vector<unsigned char> m_Data;
    std::unique_ptr<Info> m_Info;
};

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view codePoints);

} // namespace Engine::UI
