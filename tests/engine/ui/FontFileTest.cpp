// Font and sprite files from the content folder, damaged or replaced by what is no file: the font falls
// back to fixed advances with a line, measuring never reads past the file, nothing blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "HeadlessApp.h"
#include "HostileInput.h"
#include "engine/core/Files.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontCheck.h"
#include "engine/ui/Sprite.h"

namespace {

using Engine::UI::CheckFontTables;
using Engine::UI::Font;

std::string ShippedFont() {
    return Engine::Files::ReadText("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").value_or("");
}

class FontFileTest : public ::testing::Test {
protected:
    FontFileTest() { Font::SetUseFontFiles(true); }
    ~FontFileTest() override { Font::SetUseFontFiles(false); }
    // Measures every character of the game's languages and a spread of the rest of Unicode.
    static void MeasureAll(const Font& font) {
        for (char32_t c = 0; c < 0x110100; c += (c < 0x3000 ? 1 : 97)) {
            const float advance = font.Advance(c, 16, false);
            ASSERT_TRUE(std::isfinite(advance)) << "U+" << std::hex << uint32_t(c);
            ASSERT_LT(std::fabs(advance), 16 * 1000.0f);
        }
        EXPECT_TRUE(std::isfinite(font.LineHeight(16)));
    }
    Testing::HeadlessApp app;
};

TEST_F(FontFileTest, TheSystemFontPassesTheChecksAndMeasures) {
    const std::string font = ShippedFont();
    if (font.empty()) {
        GTEST_SKIP() << "no DejaVu font on this machine";
    }
    EXPECT_EQ(CheckFontTables(font), "");
    app.AddContent("Fonts/Good.ttf", font);
    const auto loaded = Font::Get("Good");
    ASSERT_FALSE(loaded->isFixedAdvance());
    MeasureAll(*loaded);
}

// Every cut, and a spoiled byte at many places of the tables the metric reader uses: refused by the
// checks, or measured without reading past the bytes (the sanitizer build sees every read).
TEST_F(FontFileTest, CutAndSpoiledFontsAreRefusedOrMeasureSafely) {
    const std::string font = ShippedFont();
    if (font.empty()) {
        GTEST_SKIP() << "no DejaVu font on this machine";
    }
    for (const auto& c : Testing::Hostile::Truncations(font, font.size() / 53 + 1)) {
        EXPECT_NE(CheckFontTables(c.bytes), "") << c.name;
    }
    std::vector<Testing::Hostile::Text> cases = Testing::Hostile::Garbage();
    // The directory and the start of each table hold the offsets and counts everything else follows.
    std::vector<size_t> places;
    for (size_t at = 0; at < 12 + 16 * 24 && at < font.size(); ++at) {
        places.push_back(at);
    }
    for (size_t rec = 12; rec + 16 <= font.size() && rec < 12 + 16 * size_t(uint8_t(font[5])); rec += 16) {
        const size_t offset = size_t(uint8_t(font[rec + 8])) << 24 | size_t(uint8_t(font[rec + 9])) << 16 |
                              size_t(uint8_t(font[rec + 10])) << 8 | uint8_t(font[rec + 11]);
        for (size_t at = offset; at < offset + 64 && at < font.size(); at += 2) {
            places.push_back(at);
        }
    }
    for (const size_t at : places) {
        for (const char spoil : {'\xff', '\0'}) {
            std::string bytes = font;
            bytes[at] = spoil;
            cases.push_back(
                {"byte " + std::to_string(at) + " = " + std::to_string(int(spoil)), std::move(bytes)});
        }
    }
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "Spoiled" + std::to_string(n++);
        app.AddContent("Fonts/" + name + ".ttf", c.bytes);
        const auto loaded = Font::Get(name);
        ASSERT_NE(loaded, nullptr);
        if (loaded->isFixedAdvance()) {
            EXPECT_TRUE(app.log().Contains("[Font] ") || c.bytes.empty());
        }
        MeasureAll(*loaded);
    }
}

// "<name>-Bold.ttf" beside a font is its bold face: bold texts measure (and are drawn) from it; a bold file
// that is no font leaves bold to the regular face, wider by a tenth, with a line.
TEST_F(FontFileTest, ABoldFileBesideAFontIsItsBoldFace) {
    const std::string regular = ShippedFont();
    const std::string bold =
        Engine::Files::ReadText("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf").value_or("");
    if (regular.empty() || bold.empty()) {
        GTEST_SKIP() << "no DejaVu fonts on this machine";
    }
    struct Case {
        const char* name;
        std::string boldBytes;
        bool hasBold;
    };
    const Case cases[] = {
        {"WithBold", bold, true}, {"SpoiltBold", "not a font", false}, {"NoBold", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.AddContent(std::string("Fonts/") + c.name + ".ttf", regular);
        if (!c.boldBytes.empty()) {
            app.AddContent(std::string("Fonts/") + c.name + "-Bold.ttf", c.boldBytes);
        }
        const auto font = Font::Get(c.name);
        ASSERT_FALSE(font->isFixedAdvance());
        EXPECT_EQ(font->hasBoldFace(), c.hasBold);
        EXPECT_EQ(font->data(true).size(), c.hasBold ? bold.size() : regular.size());
        const float plain = font->Advance(U'm', 20, false), heavy = font->Advance(U'm', 20, true);
        if (c.hasBold) {
            EXPECT_GT(heavy, plain);
            EXPECT_GT(std::fabs(heavy - plain * 1.1f), 0.2f) << "measured from the bold face, not widened";
        } else {
            EXPECT_FLOAT_EQ(heavy, plain * 1.1f);
        }
    }
    EXPECT_TRUE(app.log().Contains("SpoiltBold-Bold.ttf' is not a TrueType font"));
}

TEST_F(FontFileTest, ThingsThatAreNoFileGiveTheFixedAdvancesAtOnce) {
    int n = 0;
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        const std::string name = "Place" + std::to_string(n++);
        app.AddContent("Fonts/keep.txt", "");
        app.AddContent("Sprites/keep.txt", "");
        place.make(app.overlayDir() + "/Fonts/" + name + ".ttf");
        Testing::Hostile::Watchdog watchdog(std::string("font: ") + place.name);
        const auto loaded = Font::Get(name);
        EXPECT_TRUE(loaded->isFixedAdvance());
        // A sprite at such a name is refused the same way.
        place.make(app.overlayDir() + "/Sprites/" + name + ".png");
        EXPECT_EQ(Engine::UI::Sprites::Load(name), nullptr);
    }
}

// A PNG header claiming absurd dimensions, or cut short, is no sprite.
TEST_F(FontFileTest, APngOfAbsurdSizeOrCutShortIsNoSprite) {
    const auto header = [](uint32_t w, uint32_t h) {
        std::string png = "\x89PNG\r\n\x1a\n";
        png += std::string("\0\0\0\x0dIHDR", 8);
        for (const uint32_t v : {w, h}) {
            png += char(v >> 24);
            png += char(v >> 16);
            png += char(v >> 8);
            png += char(v);
        }
        return png + std::string("\x08\x06\0\0\0", 5);
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Huge", header(100000, 100000)},
        {"Wide", header(0xffffffffu, 1)},
        {"Zero", header(0, 0)},
        {"Cut", header(16, 16).substr(0, 20)},
        {"Empty", ""},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        app.AddContent("Sprites/Png" + name + ".png", bytes);
        EXPECT_EQ(Engine::UI::Sprites::Load("Png" + name), nullptr);
        EXPECT_TRUE(app.log().Contains("[Sprites] 'Sprites/Png" + name + ".png' is not a PNG image"));
    }
    app.AddContent("Sprites/PngFine.png", header(16, 8));
    const auto fine = Engine::UI::Sprites::Load("PngFine");
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->rect.width, 16);
}

} // namespace
