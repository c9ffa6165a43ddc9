/*
 * Loads TrueType faces through stb_truetype and measures glyphs and lines with them, or with fixed
 * fractions of the size when there is no usable face. Get looks in the store by name, then finds
 * and reads the files and lets Make and LoadFace build the font; FromData goes straight to Make
 * and stays out of the store. A null m_Info marks the fallback throughout, so a failed load yields
 * a font that still measures, not a null pointer. The UTF-8 functions at the end convert between
 * text bytes and the code points Advance takes.
 */
#include "engine/ui/Font.h"

#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/ui/FontCheck.h"
#include "engine/ui/UISystem.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace Engine::UI {

struct Font::Info {
    stbtt_fontinfo info{};
    float unitsPerEm = 1;
    // The full distance between baselines, not just the gap, as a fraction of the font size.
    float lineGapEm = 1.2f;
};

namespace {
struct FontStore {
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts;
    bool useFiles = false;
};
FontStore& S() {
    static FontStore s;
    static const bool joined = [] {
        Application::shutdown().Connect([] { Font::Clear(); });
        return true;
    }();
    (void)joined;
    return s;
}

// Fonts are read whole; one this large is no font the game ships.
constexpr size_t kMaxFontBytes = size_t{32} << 20;

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    Files::ReadOptions options;
    options.maxSize = kMaxFontBytes;
    const auto text = Files::ReadText(path, options);
    if (!text) {
        return false;
    }
    out.assign(text->begin(), text->end());
    return !out.empty();
}
} // namespace

// Defined here because unique_ptr needs the full Info type to delete it, and the header only
// declares that type.
Font::~Font() = default;

std::unique_ptr<Font::Info> Font::LoadFace(std::vector<unsigned char>& data, std::string& why) {
    auto info = std::make_unique<Info>();
    // stb_truetype follows offsets in the bytes without checking their range, so the table check
    // comes first and stbtt_InitFont runs only when it reports nothing.
    why = CheckFontTables(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!why.empty() || !stbtt_InitFont(&info->info, data.data(), 0)) {
        if (why.empty()) {
            why = "unreadable tables";
        }
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info->info, &ascent, &descent, &gap);
    info->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&info->info, 1.0f);
    // descent is negative below the baseline, so subtracting it adds height: 1900, -500 and 0 in
    // 2048 units give 2400 / 2048, about 1.17, or 18.75 pixels at size 16.
    info->lineGapEm = static_cast<float>(ascent - descent + gap) / info->unitsPerEm;
    return info;
}

std::shared_ptr<const Font> Font::FromData(std::string name, std::vector<unsigned char> data,
                                           std::string_view source) {
    return Make(std::move(name), std::move(data), source);
}

std::shared_ptr<Font> Font::Make(std::string name, std::vector<unsigned char> data, std::string_view source) {
    std::shared_ptr<Font> font(new Font());
    font->m_Name = std::move(name);
    // stb keeps a pointer into the bytes: they move into the font first, and live there from then on.
    font->m_Data = std::move(data);
    std::string why;
    font->m_Info = LoadFace(font->m_Data, why);
    if (!font->m_Info) {
        Debug::LogError("[Font] '" + Files::Printable(source) + "' is not a TrueType font (" + why +
                        "); measuring with fixed advances");
        // Emptied so that data() matches the fallback: no bytes to draw with when nothing was
        // measured from them.
        font->m_Data.clear();
    }
    return font;
}

namespace {
// The file of the font `name`: the content's, else the system's DejaVu folder's.
std::optional<std::string> FindFontFile(const std::string& name) {
    std::optional<std::string> path = Paths::FindContent("Fonts/" + name + ".ttf");
    if (!path) {
        const std::string system = "/usr/share/fonts/truetype/dejavu/" + name + ".ttf";
        // A name with a slash is looked for in the content only, so it can't lead out of the
        // system folder.
        if (name.find('/') == std::string::npos && std::filesystem::exists(system)) {
            path = system;
        }
    }
    return path;
}
} // namespace

std::shared_ptr<const Font> Font::Get(std::string_view requested) {
    // The default is put in before the lookup, so an empty name and "DejaVuSans" share one entry.
    const std::string name = requested.empty() ? std::string("DejaVuSans") : std::string(requested);
    auto& s = S();
    if (auto it = s.fonts.find(name); it != s.fonts.end()) {
        return it->second;
    }
    std::shared_ptr<Font> font(new Font());
    font->m_Name = name;
    if (s.useFiles) {
        std::vector<unsigned char> data;
        const std::optional<std::string> path = FindFontFile(name);
        if (path && ReadFile(*path, data)) {
            std::shared_ptr<Font> loaded = Make(name, std::move(data), *path);
            // The bold face is optional: without one, bold is drawn and measured from the regular face.
            const std::optional<std::string> boldPath = FindFontFile(name + "-Bold");
            std::string why;
            // Read straight into the font's own member, since the face keeps pointing into those
            // bytes. Skipped when the regular face failed to load.
            if (loaded->m_Info && boldPath && ReadFile(*boldPath, loaded->m_BoldData)) {
                loaded->m_BoldInfo = LoadFace(loaded->m_BoldData, why);
                if (!loaded->m_BoldInfo) {
                    Debug::LogError("[Font] '" + Files::Printable(*boldPath) + "' is not a TrueType font (" +
                                    why + "); bold texts use the regular face");
                    loaded->m_BoldData.clear();
                }
            }
            s.fonts[name] = loaded;
            return loaded;
        }
        Debug::LogWarning("[Font] no font file for '" + name + "'; measuring with fixed advances");
    }
    // The fallback is stored too, so a missing file is searched for and warned about once, until
    // the store is cleared.
    s.fonts[name] = font;
    return font;
}

void Font::SetUseFontFiles(bool use) {
    if (S().useFiles != use) {
        S().useFiles = use;
        // Stored fonts were made under the old setting, fixed-advance ones included, so they must
        // go before texts measure again.
        S().fonts.clear();
        // Every text measures anew (each keeps the choice its layout was made with); layouts follow.
        UISystem::MarkDirty();
    }
}

bool Font::UseFontFiles() {
    return S().useFiles;
}

void Font::Clear() {
    S().fonts.clear();
}

const std::vector<unsigned char>& Font::data(bool bold) const {
    return bold && m_BoldInfo ? m_BoldData : m_Data;
}

float Font::Advance(char32_t codePoint, float size, bool bold) const {
    if (!m_Info) {
        return size * (bold ? FixedBoldAdvance : FixedAdvance);
    }
    const Info& face = bold && m_BoldInfo ? *m_BoldInfo : *m_Info;
    int advance = 0, bearing = 0;
    // A character map may name glyphs the font doesn't have; those measure as the missing glyph.
    int glyph = codePoint > 0x10FFFF ? 0 : stbtt_FindGlyphIndex(&face.info, static_cast<int>(codePoint));
    if (glyph < 0 || glyph >= face.info.numGlyphs) {
        glyph = 0;
    }
    stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &bearing);
    // An advance of 1024 in 2048 units at size 20 is 10 pixels; the synthetic bold below makes it
    // 11.
    const float width = static_cast<float>(advance) / face.unitsPerEm * size;
    // No bold face is loaded: a synthetic bold is a little wider.
    return bold && !m_BoldInfo ? width * 1.1f : width;
}

float Font::LineHeight(float size) const {
    // The regular face sets the height for bold text as well, so switching to bold leaves the line
    // distance as it was.
    return m_Info ? m_Info->lineGapEm * size : size * FixedLineHeight;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // Keeps the loop below inside the text. A sequence cut off by the end, such as E2 82,
        // becomes one U+FFFD.
        if (i + static_cast<size_t>(extra) >= text.size()) {
            out += U'\uFFFD';
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            // Only the lead byte is skipped, as the byte that broke the sequence may start the
            // next character: C3 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) {
        // The limits follow from the payload bits that one, two and three bytes can hold: 7, 11
        // and 16. U+20AC takes three bytes, 0xE0 | 0x2, 0x80 | 0x2 and 0x80 | 0x2C, which is E2 82
        // AC.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace Engine::UI
