#include "engine/render/TextAtlas.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/RenderUtil.h"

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
// Latin, Latin-1 and Cyrillic: the languages the game ships.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x400, 0x60}, {0x2010, 0x20}};
constexpr int kRangeCount = 4;
constexpr int kGlyphs = 95 + 96 + 0x60 + 0x20;
} // namespace

struct TextAtlases::Atlas {
    GLuint texture = 0;
    int size = 0;
    int side = 0;
    float ascent = 0;
    std::array<stbtt_packedchar, kGlyphs> chars{};
};

TextAtlases::TextAtlases() = default;
TextAtlases::~TextAtlases() = default;

const std::vector<unsigned char>* TextAtlases::FontData(bool bold) {
    const size_t i = bold ? 1 : 0;
    if (!m_FontTried[i]) {
        m_FontTried[i] = true;
        const std::string name = bold ? "DejaVuSans-Bold" : "DejaVuSans";
        std::string why;
        auto text = ReadContentFile("Fonts/" + name + ".ttf", 32u << 20, why);
        if (!text) {
            text = ReadRegularFile("/usr/share/fonts/truetype/dejavu/" + name + ".ttf", 32u << 20, why);
        }
        if (!text || text->size() < 12) {
            Debug::LogError("Font " + name + " not found: texts are not drawn");
        } else {
            m_Fonts[i].assign(text->begin(), text->end());
        }
    }
    return m_Fonts[i].empty() ? nullptr : &m_Fonts[i];
}

const TextAtlases::Atlas* TextAtlases::Get(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 6, 96);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = m_Atlases.find(key); it != m_Atlases.end()) {
        return it->second.get();
    }
    const std::vector<unsigned char>* font = FontData(bold);
    if (!font) {
        return nullptr;
    }
    auto atlas = std::make_unique<Atlas>();
    atlas->size = pixelSize;
    atlas->side = pixelSize > 40 ? 2048 : (pixelSize > 20 ? 1024 : 512);
    std::vector<unsigned char> pixels(static_cast<size_t>(atlas->side) * static_cast<size_t>(atlas->side));
    stbtt_pack_context pack{};
    bool ok = stbtt_PackBegin(&pack, pixels.data(), atlas->side, atlas->side, 0, 1, nullptr) != 0;
    stbtt_pack_range ranges[kRangeCount];
    int offset = 0;
    for (int r = 0; r < kRangeCount; ++r) {
        ranges[r] = {};
        ranges[r].font_size = static_cast<float>(pixelSize);
        ranges[r].first_unicode_codepoint_in_range = kRanges[r].first;
        ranges[r].num_chars = kRanges[r].count;
        ranges[r].chardata_for_range = &atlas->chars[static_cast<size_t>(offset)];
        offset += kRanges[r].count;
    }
    if (ok) {
        // Glyphs missing from the font pack as empty boxes; the atlas is still usable.
        stbtt_PackFontRanges(&pack, font->data(), 0, ranges, kRangeCount);
        stbtt_PackEnd(&pack);
    }
    stbtt_fontinfo info;
    if (ok && stbtt_InitFont(&info, font->data(), stbtt_GetFontOffsetForIndex(font->data(), 0))) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        atlas->ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    }
    glGenTextures(1, &atlas->texture);
    glBindTexture(GL_TEXTURE_2D, atlas->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->side, atlas->side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const Atlas* result = atlas.get();
    m_Atlases.emplace(key, std::move(atlas));
    return result;
}

GLuint TextAtlases::Texture(const Atlas& atlas) { return atlas.texture; }
float TextAtlases::Ascent(const Atlas& atlas) { return atlas.ascent; }

bool TextAtlases::Quad(const Atlas& atlas, char32_t cp, GlyphQuad& out) {
    int offset = 0;
    for (const Range& r : kRanges) {
        const auto c = static_cast<int>(cp);
        if (c >= r.first && c < r.first + r.count) {
            const stbtt_packedchar& p = atlas.chars[static_cast<size_t>(offset + c - r.first)];
            const float inv = 1.0f / static_cast<float>(atlas.side);
            out.x0 = p.xoff;
            out.x1 = p.xoff2;
            out.y0 = -p.yoff2;
            out.y1 = -p.yoff;
            // Texture rows are uploaded top first, so v grows downwards in the atlas.
            out.u0 = static_cast<float>(p.x0) * inv;
            out.u1 = static_cast<float>(p.x1) * inv;
            out.v0 = static_cast<float>(p.y1) * inv;
            out.v1 = static_cast<float>(p.y0) * inv;
            out.advance = p.xadvance;
            return p.x1 > p.x0;
        }
        offset += r.count;
    }
    return false;
}

} // namespace Engine::Render
