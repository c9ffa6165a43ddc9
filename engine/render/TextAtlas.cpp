/*
 * Turns fonts into glyph textures and gives the quad for each character. A font's bytes are kept
 * under its name, and an atlas is baked from them the first time a weight and pixel size is asked
 * for, which needs a current GL context. Later requests get the same atlas, which stays owned by
 * its face. The lookups for texture, ascent and quads take that atlas, so a null answer from Get
 * must be tested before they are called.
 */
#include "engine/render/TextAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderUtil.h"
#include "engine/ui/Font.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace Engine::Render {

namespace {
struct Range {
    int first;
    int count;
};
// Latin, Latin-1 and Cyrillic: the languages the game ships; dashes, quotes and the ellipsis; the arrows
// its texts point with ("8 → 11 m").
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x400, 0x60}, {0x2010, 0x20}, {0x2190, 0x10}};
constexpr int kRangeCount = 5;
// Must equal the sum of the counts in kRanges, here 335: the packer writes that many entries into
// Atlas::chars, and Quad finds a glyph by the same running offset.
constexpr int kGlyphs = 95 + 96 + 0x60 + 0x20 + 0x10;
} // namespace

struct TextAtlases::Atlas {
    GLuint texture = 0;
    int size = 0;
    int side = 0;
    float ascent = 0;
    std::array<stbtt_packedchar, kGlyphs> chars{};
};

TextAtlases::TextAtlases() = default;
// Defined here, where Atlas is complete, because destroying a unique_ptr to it needs the full
// type.
TextAtlases::~TextAtlases() = default;

// Finds the face by the font's name or adds it. Faces are held by pointer, so a returned reference
// stays valid when the list grows. The missing file is logged when the face is added, not on each
// later request.
TextAtlases::Face& TextAtlases::FaceOf(const UI::Font& font) {
    for (const auto& face : m_Faces) {
        if (face->name == font.name()) {
            if (face->bytes[0].empty() && !font.data().empty()) {
                // Found since it was first asked for (font files were switched on later).
                face->bytes = {font.data(false), font.data(true)};
            }
            return *face;
        }
    }
    auto face = std::make_unique<Face>();
    face->name = font.name();
    face->bytes[0] = font.data(false);
    face->bytes[1] = font.data(true);
    if (face->bytes[0].empty()) {
        Debug::LogError("Font " + Printable(font.name()) +
                        " has no file to draw from: its texts are not drawn");
    }
    m_Faces.push_back(std::move(face));
    return *m_Faces.back();
}

const TextAtlases::Atlas* TextAtlases::Get(const UI::Font& font, bool bold, int pixelSize) {
    // Clamped before the key is made, so sizes 100 and 200 share the atlas for 96. A caller that
    // needs the real size can ask Size.
    pixelSize = std::clamp(pixelSize, 6, 96);
    Face& face = FaceOf(font);
    const std::vector<unsigned char>& bytes = face.bytes[bold ? 1 : 0];
    // Nothing is cached for a font without data, so its atlases can still be baked once FaceOf has
    // found the bytes.
    if (bytes.size() < 12) {
        return nullptr;
    }
    const auto key = std::make_pair(bold, pixelSize);
    auto it = face.atlases.find(key);
    if (it == face.atlases.end()) {
        it = face.atlases.emplace(key, Bake(bytes, pixelSize)).first;
    }
    return it->second.get();
}

std::unique_ptr<TextAtlases::Atlas> TextAtlases::Bake(const std::vector<unsigned char>& font, int pixelSize) {
    auto atlas = std::make_unique<Atlas>();
    atlas->size = pixelSize;
    // The texture grows with the glyphs: size 20 gets 512, 21 gets 1024 and 41 gets 2048 pixels a
    // side.
    atlas->side = pixelSize > 40 ? 2048 : (pixelSize > 20 ? 1024 : 512);
    std::vector<unsigned char> pixels(static_cast<size_t>(atlas->side) * static_cast<size_t>(atlas->side));
    stbtt_pack_context pack{};
    // Stride 0 means tightly packed rows, and one pixel of padding keeps linear filtering from
    // picking up a neighbouring glyph.
    bool ok = stbtt_PackBegin(&pack, pixels.data(), atlas->side, atlas->side, 0, 1, nullptr) != 0;
    stbtt_pack_range ranges[kRangeCount];
    int offset = 0;
    for (int r = 0; r < kRangeCount; ++r) {
        ranges[r] = {};
        // Sizes are em sizes, as the texts' measuring takes them.
        ranges[r].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        ranges[r].first_unicode_codepoint_in_range = kRanges[r].first;
        ranges[r].num_chars = kRanges[r].count;
        // Each range writes its glyphs right after those of the range before it: Latin-1 starts at
        // entry 95, Cyrillic at 191.
        ranges[r].chardata_for_range = &atlas->chars[static_cast<size_t>(offset)];
        offset += kRanges[r].count;
    }
    if (ok) {
        // Glyphs missing from the font pack as empty boxes; the atlas is still usable.
        stbtt_PackFontRanges(&pack, font.data(), 0, ranges, kRangeCount);
        stbtt_PackEnd(&pack);
    }
    stbtt_fontinfo info;
    if (ok && stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        // Uses the same em scale as the glyphs: an ascent of 1600 units in a 2000-unit em gives 16
        // pixels at size 20. It stays 0 when the font can't be opened.
        atlas->ascent = static_cast<float>(ascent) * stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
    glGenTextures(1, &atlas->texture);
    glBindTexture(GL_TEXTURE_2D, atlas->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->side, atlas->side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage reads as white with alpha, so glyphs draw with the images' shader and batch with them.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    return atlas;
}

GLuint TextAtlases::Texture(const Atlas& atlas) { return atlas.texture; }
float TextAtlases::Ascent(const Atlas& atlas) { return atlas.ascent; }
int TextAtlases::Size(const Atlas& atlas) {
    return atlas.size;
}

// The quad is relative to the pen on the baseline, in pixels with y up. A character outside the
// ranges returns false and leaves out untouched.
bool TextAtlases::Quad(const Atlas& atlas, char32_t cp, GlyphQuad& out) {
    int offset = 0;
    for (const Range& r : kRanges) {
        const auto c = static_cast<int>(cp);
        if (c >= r.first && c < r.first + r.count) {
            const stbtt_packedchar& p = atlas.chars[static_cast<size_t>(offset + c - r.first)];
            const float inv = 1.0f / static_cast<float>(atlas.side);
            out.x0 = p.xoff;
            out.x1 = p.xoff2;
            // stb_truetype measures y downwards, so the signs and the ends are swapped: yoff -10
            // and yoff2 2 become y1 = 10 and y0 = -2.
            out.y0 = -p.yoff2;
            out.y1 = -p.yoff;
            // Texture rows are uploaded top first, so v grows downwards in the atlas.
            out.u0 = static_cast<float>(p.x0) * inv;
            out.u1 = static_cast<float>(p.x1) * inv;
            out.v0 = static_cast<float>(p.y1) * inv;
            out.v1 = static_cast<float>(p.y0) * inv;
            out.advance = p.xadvance;
            // False for a glyph with no pixels, such as a space. The advance is already set by
            // then, so the pen can still move on.
            return p.x1 > p.x0;
        }
        offset += r.count;
    }
    return false;
}

} // namespace Engine::Render
