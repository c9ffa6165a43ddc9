// The signs standing in the first location, as a player past the tutorial meets them at 1920x1080 and
// 1280x720: the board of location 2 shows its price from a few metres, lit green while aimed at with
// enough tickets to buy it, red without them, and unlit once the aim leaves it; the three buy stands show
// theirs to the player at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include "FlowSupport.h"
#include "ProgramRun.h"
#include "ScreenCheck.h"
#include "TempDir.h"

namespace {

using Acceptance::kToCoreAgain;
using Acceptance::RunGame;
using Acceptance::Veteran;
using ScreenCheck::Box;
using ScreenCheck::Picture;

struct Size {
    int w, h;
};
const Size kSizes[] = {{1920, 1080}, {1280, 720}};

std::string SizeName(const Size& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// Pixels of one kind inside a box, and the bounds of where they are.
struct Found {
    int count = 0;
    Box bounds;
};

template <typename Pick> Found FindPixels(const Picture& p, const Box& box, Pick pick) {
    Found f;
    int x0 = p.width(), y0 = p.height(), x1 = -1, y1 = -1;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
            const auto c = p.Rgb(x, y);
            if (pick(c[0], c[1], c[2])) {
                ++f.count;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    if (f.count > 0) {
        f.bounds = {static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1 - x0 + 1),
                    static_cast<double>(y1 - y0 + 1)};
    }
    return f;
}

// The board's price is light cream; its highlight is green (can be bought) or red (can't).
bool Price(double r, double g, double b) { return r > 200 && g > 190 && b > 150; }
bool Green(double r, double g, double b) { return g > 150 && r < 120 && b < 130; }
bool Red(double r, double g, double b) { return r > 170 && g < 110 && b < 110; }

TEST(SignsFlowTest, TheBoardShowsItsPriceAndWhetherItCanBeBought) {
    struct Case {
        const char* what;
        int tickets;
        bool (*lit)(double, double, double);
        bool (*other)(double, double, double);
    };
    const Case cases[] = {{"enough tickets", 650, Green, Red}, {"no tickets", 0, Red, Green}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempDir dir;
        const std::string data = Veteran(dir, {{"TicketCurrencyData", {{"m_Value", c.tickets}}}});
        std::string script = std::string(kToCoreAgain) + "teleport 0 0.05 -2.5\n";
        for (const Size& size : kSizes) {
            const std::string name = SizeName(size);
            script += "resize " + std::to_string(size.w) + " " + std::to_string(size.h) + "\n" +
                      // Aimed at the board's middle, four metres away: lit, with its price.
                      "look-at 0 0.75 -6\nseconds 0.3\n"
                      "expect-active LocationBoard2/Canvas/Highlight\n"
                      "expect-text LocationBoard2/Canvas/Price \"500 tickets\"\n"
                      "screenshot " + dir.File(name + "-aimed.png") + "\n" +
                      // Aimed over its top: no longer lit, the price still on it below the middle.
                      "look-at 0 2.4 -6\nseconds 0.3\n"
                      "expect-inactive LocationBoard2/Canvas/Highlight\n"
                      "screenshot " + dir.File(name + "-away.png") + "\n";
        }
        dir.Write("signs.txt", script + "focus-lost\n");
        const Testing::ProgramRun run =
            RunGame("--headless --data-dir " + data + " --script " + dir.File("signs.txt"));
        ASSERT_EQ(run.status, 0) << run.output;
        for (const Size& size : kSizes) {
            SCOPED_TRACE(SizeName(size));
            const double w = size.w, h = size.h;
            const Picture aimed(dir.File(SizeName(size) + "-aimed.png"));
            ASSERT_EQ(aimed.width(), size.w);
            // The middle of the screen, clear of the HUD at its edges.
            const Box middle{0.3 * w, 0.3 * h, 0.4 * w, 0.4 * h};
            const double area = middle.w * middle.h;
            EXPECT_GT(FindPixels(aimed, middle, c.lit).count, 0.2 * area);
            EXPECT_EQ(FindPixels(aimed, middle, c.other).count, 0);
            // The price in the middle of the board, as wide as a few letters at four metres, and readable.
            const Found price = FindPixels(aimed, middle, Price);
            EXPECT_GT(price.count, 0.002 * area);
            EXPECT_NEAR(price.bounds.x + price.bounds.w / 2, w / 2, 0.03 * w);
            EXPECT_NEAR(price.bounds.y + price.bounds.h / 2, h / 2, 0.05 * h);
            EXPECT_GT(price.bounds.w, 0.08 * w);
            EXPECT_LT(price.bounds.w, 0.3 * w);
            EXPECT_GE(aimed.LuminanceRange(price.bounds), 45);

            const Picture away(dir.File(SizeName(size) + "-away.png"));
            const Box below{0.3 * w, 0.05 * h, 0.4 * w, 0.5 * h};
            EXPECT_EQ(FindPixels(away, below, Green).count, 0);
            EXPECT_EQ(FindPixels(away, below, Red).count, 0);
            const Found still = FindPixels(away, below, Price);
            EXPECT_GT(still.count, 0.001 * below.w * below.h);
            EXPECT_LT(still.bounds.y + still.bounds.h, h / 2);
        }
    }
}

TEST(SignsFlowTest, TheBuyStandsShowTheirPricesFromTheStart) {
    struct Sign {
        const char* path;
        const char* text;
        const char* look; // the middle of its plate
    };
    const Sign signs[] = {{"BatteryBuyObject/Sign/Price", "Full", "3 1.55 2"},
                          {"HealthBuyObject/Sign/Price", "Full", "3 1.55 5"},
                          {"BombBuyObject/Sign/Price", "100$", "-3 2.05 2"}};
    Testing::TempDir dir;
    const std::string data = Veteran(dir);
    std::string script = kToCoreAgain;
    for (const Size& size : kSizes) {
        script += "resize " + std::to_string(size.w) + " " + std::to_string(size.h) + "\n";
        for (const Sign& sign : signs) {
            script += "expect-text " + std::string(sign.path) + " \"" + sign.text + "\"\nlook-at " + sign.look +
                      "\nseconds 0.3\nscreenshot " +
                      dir.File(SizeName(size) + "-" + std::to_string(&sign - signs) + ".png") + "\n";
        }
    }
    dir.Write("stands.txt", script + "focus-lost\n");
    const Testing::ProgramRun run =
        RunGame("--headless --data-dir " + data + " --script " + dir.File("stands.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const Size& size : kSizes) {
        for (const Sign& sign : signs) {
            SCOPED_TRACE(SizeName(size) + " " + sign.path);
            const double w = size.w, h = size.h;
            const Picture p(dir.File(SizeName(size) + "-" + std::to_string(&sign - signs) + ".png"));
            ASSERT_EQ(p.width(), size.w);
            // The plate, icon and price, in the middle of the screen where the camera looks (and the
            // neighbouring stand's sign outside it): light letters on the dark plate.
            const Box plate{0.38 * w, 0.43 * h, 0.24 * w, 0.14 * h};
            const Found price = FindPixels(p, plate, Price);
            EXPECT_GT(price.count, 0.01 * plate.w * plate.h);
            EXPECT_GT(price.bounds.w, 0.04 * w);
            EXPECT_GE(p.LuminanceRange(price.bounds), 45);
        }
    }
}

} // namespace
