#pragma once
// Fonts for measuring and drawing texts. By default texts measure with a fixed advance per glyph, so that
// layout is the same on every machine; with font files switched on (the game, and any renderer), a
// TrueType file gives the real advances: "Fonts/<name>.ttf" in the content, else the system's DejaVu
// folder, and "<name>-Bold.ttf" beside it, when there is one, the bold face. A renderer draws with the
// same bytes, so what is drawn is what was measured.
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
    // Off by default; the game and a renderer switch it on. Changing it forgets the loaded fonts and lays
    // the UI out again.
    static void SetUseFontFiles(bool use);
    [[nodiscard]] static bool UseFontFiles();
    static void Clear();

    [[nodiscard]] const std::string& name() const { return m_Name; }
    // True when the metrics are the fixed-advance fallback.
    [[nodiscard]] bool isFixedAdvance() const { return m_Info == nullptr; }
    // The file's bytes, for a renderer; empty for the fallback. The bold face's when `bold` and the font
    // has one, else the regular face's.
    [[nodiscard]] const std::vector<unsigned char>& data(bool bold = false) const;
    [[nodiscard]] bool hasBoldFace() const { return m_BoldInfo != nullptr; }

    // Horizontal advance of one code point at a font size in pixels (bold from the bold face, or a
    // synthetic bold a little wider than the regular one).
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
    [[nodiscard]] static std::shared_ptr<Font> Make(std::string name, std::vector<unsigned char> data,
                                                    std::string_view source);
    // Reads a face from bytes (kept in `data`, which must outlive it); null with `why` set when unusable.
    [[nodiscard]] static std::unique_ptr<Info> LoadFace(std::vector<unsigned char>& data, std::string& why);
    std::string m_Name;
    std::vector<unsigned char> m_Data, m_BoldData;
    std::unique_ptr<Info> m_Info, m_BoldInfo;
};

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view codePoints);

} // namespace Engine::UI
