#pragma once
// Glyph atlases of the UI's fonts, one per face and pixel size, baked with stb_truetype on first use from
// the bytes the texts were measured with (internal to engine/render).
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <GL/glew.h>

namespace Engine::UI {
class Font;
}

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
    // The atlas of a font's face at a pixel size (clamped to 6..96); null (logged once) when the font has
    // no file to draw from.
    [[nodiscard]] const Atlas* Get(const UI::Font& font, bool bold, int pixelSize);
    [[nodiscard]] static GLuint Texture(const Atlas& atlas);
    [[nodiscard]] static float Ascent(const Atlas& atlas);
    // The pixel size the atlas was baked at.
    [[nodiscard]] static int Size(const Atlas& atlas);
    // False for a code point the atlas doesn't hold (drawn as nothing).
    [[nodiscard]] static bool Quad(const Atlas& atlas, char32_t codePoint, GlyphQuad& out);

private:
    // One font's faces (regular and bold, copied from the font) and their atlases.
    struct Face {
        std::string name;
        std::array<std::vector<unsigned char>, 2> bytes;
        std::map<std::pair<bool, int>, std::unique_ptr<Atlas>> atlases;
    };
    [[nodiscard]] Face& FaceOf(const UI::Font& font);
    [[nodiscard]] static std::unique_ptr<Atlas> Bake(const std::vector<unsigned char>& font, int pixelSize);
    std::vector<std::unique_ptr<Face>> m_Faces;
};

} // namespace Engine::Render
