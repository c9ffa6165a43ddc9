#pragma once
// Glyph atlases of the UI fonts (DejaVu Sans regular and bold), one per pixel size, baked with
// stb_truetype on first use (internal to engine/render).
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <GL/glew.h>

namespace Engine::Render {

struct GlyphQuad {
    // Relative to the pen on the baseline, y up, in atlas pixels.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

class TextAtlases {
public:
    TextAtlases();
    ~TextAtlases();
    struct Atlas;
    // The atlas of a style at a pixel size (clamped to 6..96); null when the font file is missing.
    [[nodiscard]] const Atlas* Get(bool bold, int pixelSize);
    [[nodiscard]] static GLuint Texture(const Atlas& atlas);
    [[nodiscard]] static float Ascent(const Atlas& atlas);
    // False for a code point the atlas doesn't hold (drawn as nothing).
    [[nodiscard]] static bool Quad(const Atlas& atlas, char32_t codePoint, GlyphQuad& out);

private:
    [[nodiscard]] const std::vector<unsigned char>* FontData(bool bold);
    std::array<std::vector<unsigned char>, 2> m_Fonts;
    std::array<bool, 2> m_FontTried{false, false};
    std::map<std::pair<bool, int>, std::unique_ptr<Atlas>> m_Atlases;
};

} // namespace Engine::Render
