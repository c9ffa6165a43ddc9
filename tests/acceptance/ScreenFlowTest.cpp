// The screen as a player past the tutorial meets it, at 1920x1080, 1280x720 and 960x540 and after the window
// is resized: the HUD inside the safe area with no two buttons on each other, the dig button under the light
// of the tutorial's digging step, and every text of the HUD readable on the screenshot; every window opened,
// read and closed at those three sizes, inside the screen, its title drawn in the title colour and
// every text on it readable, with its opening sound and a tap on its buttons; the deathbed and the daily
// bonus answered; the bars filled from the left; the start screen; the price signs in the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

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
using ScreenCheck::Dump;
using ScreenCheck::Picture;

struct Size {
    int w, h;
};
const Size kSizes[] = {{1280, 720}, {960, 540}, {1920, 1080}};

constexpr double kLegible = 45;

std::string SizeName(const Size& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// The HUD's rules on one screen: its elements in the safe area (the full-screen part on the screen), no two
// buttons overlapping, the dig button where the digging step's light falls, every text readable.
void CheckHud(const Dump& dump, const Picture& picture, const Size& size, double& leastRange) {
    const std::string at = " at " + SizeName(size);
    const auto* safe = dump.Find("MainCanvas/SafeArea");
    ASSERT_NE(safe, nullptr) << at;
    const Box screen{0, 0, static_cast<double>(size.w), static_cast<double>(size.h)};
    EXPECT_TRUE(safe->rect.Within(screen)) << at;
    const auto hud = dump.Under("MainCanvas/SafeArea/MainWindow");
    ASSERT_GT(hud.size(), 20u) << at;
    for (const auto* e : dump.Under("MainCanvas/SafeArea")) {
        EXPECT_TRUE(e->rect.Within(safe->rect))
            << e->path << " " << Describe(e->rect) << " leaves the safe area " << Describe(safe->rect) << at;
    }
    for (const auto* e : dump.Under("MainCanvas/UnsafeOverlayArea")) {
        EXPECT_TRUE(e->rect.Within(screen))
            << e->path << " " << Describe(e->rect) << " leaves the screen" << at;
    }
    std::vector<const ScreenCheck::Element*> buttons;
    for (const auto* e : dump.Under("MainCanvas")) {
        if (e->IsButton()) {
            buttons.push_back(e);
        }
    }
    EXPECT_GE(buttons.size(), 11u) << at;
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(buttons[i]->rect.Overlaps(buttons[j]->rect))
                << buttons[i]->path << " " << Describe(buttons[i]->rect) << " overlaps " << buttons[j]->path
                << " " << Describe(buttons[j]->rect) << at;
        }
    }
    const auto* dig = dump.Find("MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Dig");
    ASSERT_NE(dig, nullptr) << at;
    EXPECT_TRUE(dig->rect.Contains(0.9 * size.w, 0.2 * size.h)) << Describe(dig->rect) << at;

    ASSERT_EQ(picture.width(), size.w) << at;
    ASSERT_EQ(picture.height(), size.h) << at;
    const auto texts = ScreenCheck::TextContrasts(dump, picture, "MainCanvas");
    EXPECT_GE(texts.size(), 6u) << at;
    for (const auto& t : texts) {
        EXPECT_GE(t.range, kLegible) << t.path << " '" << t.text << "'" << at;
        leastRange = std::min(leastRange, t.range);
    }
}

TEST(ScreenFlowTest, TheHudFitsEverySizeAndFollowsAResizedWindow) {
    Testing::TempDir dir;
    const std::string data = Veteran(dir);
    // The first size from the start, the others as the window is resized.
    std::string script = "resize 1280 720\n" + std::string(kToCoreAgain);
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        const std::string name = SizeName(kSizes[i]);
        if (i > 0) {
            script +=
                "resize " + std::to_string(kSizes[i].w) + " " + std::to_string(kSizes[i].h) + "\nframes 2\n";
        }
        script += "dump-ui " + dir.File(name + ".json") + "\nscreenshot " + dir.File(name + ".png") + "\n";
    }
    dir.Write("hud.txt", script + "focus-lost\n");
    const Testing::ProgramRun run =
        RunGame("--headless --data-dir " + data + " --script " + dir.File("hud.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    double leastRange = 255;
    for (const Size& size : kSizes) {
        CheckHud(Dump(dir.File(SizeName(size) + ".json")), Picture(dir.File(SizeName(size) + ".png")), size,
                 leastRange);
    }
    std::cout << "[ScreenFlowTest] least luminance range of a HUD text: " << leastRange << "\n";
}

// A window of the first location and how a player opens and closes it.
struct Window {
    const char* name;
    const char* root;
    const char* title; // below the root
    const char* titleText;
    const char* open;  // script lines
    const char* close; // below the root, clicked
    // Further texts read while it is open: (path below the root, text) pairs.
    std::vector<std::pair<const char*, const char*>> reads = {};
};

const char* const kPopups = "PopupCanvas/SafeArea/";
const char* const kDig = "click MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Dig\n";

// The treasure comes last: the digs that uncover it change the ground.
std::vector<Window> CoreWindows() {
    const std::string dig = kDig;
    static const std::string garage = "teleport -4 0.05 -1.6\nlook-at -4 1 -4\nseconds 0.5\n" + dig;
    static const std::string sell = "teleport 3 0.5 -0.6\nlook-at 3 0.7 -2\nseconds 0.5\n" + dig;
    static const std::string board = "teleport 0 0.05 -2\nlook-at 0 0.75 -6\nseconds 0.5\n" + dig;
    static const std::string treasure = "teleport 4 0.05 4.2\nseconds 0.5\nlook-at 4 -0.6 6\n" + dig +
                                        "seconds 0.8\nlook-at 4 -0.6 6\n" + dig;
    return {
        {"bag", "OreInventoryWindow", "Title", "Bag",
         "click MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Inventory\n", "Close"},
        {"settings", "SettingsWindow", "Panel/Title", "Settings",
         "click MainCanvas/SafeArea/MainWindow/PlayerInputBlock/Settings\n", "Panel/Exit"},
        {"shop", "ShopWindow", "Title", "Shop", "click MainCanvas/SafeArea/ShopButton\n", "Close"},
        // The gold line says whose money it is, and the sale's sum is labelled as the total.
        {"garage", "UpgradeWindow", "Panel/Title", "Garage", garage.c_str(), "Panel/Exit",
         {{"Panel/Money", "Gold: 5000$"}}},
        {"sell", "SellOresWindow", "Title", "Sell ore", sell.c_str(), "Close",
         {{"Currency", "Gold: 5000$"}, {"Scroll/List/Total/Label", "Total"}, {"Scroll/List/Total", "0$"}}},
        {"location", "LocationBuyWindow", "Panel/Title", "Next location", board.c_str(), "Panel/Stay"},
        {"treasure", "FindTreasureWindow", "Panel/Title", "Old coins", treasure.c_str(), "Panel/Take"},
    };
}

// The lines that open a window, read its title, take its picture and close it again; the UI after the
// close goes to "<tag>-closed.json" (a window may be hidden or gone then).
std::string Visit(const Testing::TempDir& dir, const std::string& root, const Window& w,
                  const std::string& tag) {
    const std::string at = root + w.root;
    std::string reads;
    for (const auto& [path, text] : w.reads) {
        reads += "expect-text " + at + "/" + path + " \"" + text + "\"\n";
    }
    return std::string(w.open) + "wait-active " + at + " 5\nseconds 1\nexpect-text " + at + "/" + w.title +
           " \"" + w.titleText + "\"\n" + reads + "screenshot " + dir.File(tag + ".png") + "\ndump-ui " +
           dir.File(tag + ".json") + "\nclick " + at + "/" + w.close + "\nseconds 1\ndump-ui " +
           dir.File(tag + "-closed.json") + "\n";
}

// The title's colour of every window (ui_style.TITLE).
constexpr double kTitle[3] = {255, 209, 77};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// A shown window's rules: inside the screen, its title drawn in the title colour, every text readable; and
// once closed it is gone from the screen.
void CheckWindow(const Testing::TempDir& dir, const std::string& tag, const std::string& root,
                 const std::string& title, const std::string& at, double& leastRange) {
    const Dump dump(dir.File(tag + ".json")), closed(dir.File(tag + "-closed.json"));
    const Picture picture(dir.File(tag + ".png"));
    const Box screen{0, 0, static_cast<double>(picture.width()), static_cast<double>(picture.height())};
    const auto parts = dump.Under(root);
    ASSERT_GT(parts.size(), 3u) << root << at;
    for (const auto* e : parts) {
        if (e->rect.w > 0 && e->rect.h > 0) {
            EXPECT_TRUE(e->rect.Within(screen))
                << e->path << " " << Describe(e->rect) << " leaves the screen" << at;
        }
    }
    const auto* heading = dump.Find(root + "/" + title);
    EXPECT_EQ(closed.Find(root), nullptr) << root << " is still open after its close button" << at;
    ASSERT_NE(heading, nullptr) << root << at;
    EXPECT_GT(picture.CountNear(heading->rect, kTitle, 40), 150)
        << heading->path << " is not drawn in gold" << at;
    const auto texts = ScreenCheck::TextContrasts(dump, picture, root);
    EXPECT_GE(texts.size(), 1u) << root << at;
    for (const auto& t : texts) {
        EXPECT_GE(t.range, kLegible) << t.path << " '" << t.text << "'" << at;
        leastRange = std::min(leastRange, t.range);
    }
}

TEST(ScreenFlowTest, EveryWindowOpensIsReadAndClosesAtEverySize) {
    double leastRange = 255;
    // 960x540 is the smallest screen the windows are made to fit. Each size digs its own ground.
    for (const Size& size : {Size{1920, 1080}, Size{1280, 720}, Size{960, 540}}) {
        Testing::TempDir dir;
        const std::string data = Veteran(
            dir, {{"GoldCurrencyData", {{"m_Value", 5000}}}, {"TicketCurrencyData", {{"m_Value", 650}}}});
        const std::string name = SizeName(size);
        std::string script =
            "resize " + std::to_string(size.w) + " " + std::to_string(size.h) + "\n" + kToCoreAgain;
        for (const Window& w : CoreWindows()) {
            script += Visit(dir, kPopups, w, name + "-" + w.name);
        }
        dir.Write(name + ".txt", script + "focus-lost\n");
        // Every sound played is logged: the opening sound of each window, a tap for each button.
        const Testing::ProgramRun run =
            Testing::RunProgram(std::string("env DIGSITE_AUDIO_LOG=1 ") + DIGSITE_BINARY,
                                "--headless --data-dir " + data + " --script " + dir.File(name + ".txt"));
        ASSERT_EQ(run.status, 0) << name << "\n" << run.output;
        EXPECT_EQ(Count(run.output, "play Sounds/23_open_window"), CoreWindows().size())
            << "once for each window opened, never while a location starts, at " << name;
        EXPECT_GE(Count(run.output, "play Sounds/tap"), 2 * CoreWindows().size()) << name;
        for (const Window& w : CoreWindows()) {
            const std::string tag = name + "-" + w.name;
            CheckWindow(dir, tag, std::string(kPopups) + w.root, w.title,
                        " (" + std::string(w.name) + " at " + name + ")", leastRange);
        }
        // In the shop, each price stands beside its currency's icon, never on it.
        const Dump shop(dir.File(name + "-shop.json"));
        int lots = 0;
        for (const auto* price : shop.Under(std::string(kPopups) + "ShopWindow")) {
            if (price->path.size() < 10 ||
                price->path.compare(price->path.size() - 10, 10, "/Buy/Price") != 0) {
                continue;
            }
            ++lots;
            const std::string buy = price->path.substr(0, price->path.size() - 6);
            if (const auto* icon = shop.Find(buy + "/Currency")) {
                EXPECT_FALSE(price->rect.Overlaps(icon->rect)) << price->path << " at " << name;
            }
        }
        EXPECT_EQ(lots, 8) << name;
    }
    std::cout << "[ScreenFlowTest] least luminance range of a window text: " << leastRange << "\n";
}

// A game saved at no health opens the deathbed at start; giving up closes it and the player lives on at 20.
// A player who has done the first tasks gets the daily bonus (made right under the popup canvas) over the
// start screen and takes day 1's gold. Both at 1920x1080 and 1280x720.
TEST(ScreenFlowTest, TheDeathbedAndTheDailyBonusAreReadAndAnswered) {
    Testing::TempDir dir;
    double leastRange = 255;
    const Window deathbed{"deathbed", "DeathbedWindow", "Title", "Knocked out", "", "Dead"};
    const std::string dead = Veteran(dir, {{"HealthSave", {{"health", 0}}}});
    Testing::TempDir other;
    const std::string data = Veteran(other, {{"DailyBonusData", {{"m_FirstTasksCompleted", true}}},
                                             {"LocationsSave", {{"is_meta_scene_loaded", false}}},
                                             {"GoldCurrencyData", {{"m_Value", 10}}}});
    const Window bonus{"bonus", "DailyBonusWindow", "Panel/Header", "Weekly reward", "", "Panel/Accept"};
    const std::string deadSave = dead + "/Data/DataQuit.json", bonusSave = data + "/Data/DataQuit.json";
    const auto deadStart = Engine::Files::ReadText(deadSave).value_or("");
    const auto bonusStart = Engine::Files::ReadText(bonusSave).value_or("");
    for (const Size& size : {Size{1920, 1080}, Size{1280, 720}}) {
        const std::string name = SizeName(size);
        const std::string resize = "resize " + std::to_string(size.w) + " " + std::to_string(size.h) + "\n";
        ASSERT_TRUE(Engine::Files::WriteAtomic(deadSave, deadStart));
        dir.Write("dead.txt", resize + kToCoreAgain +
                                  Visit(dir, "MainCanvas/SafeArea/", deathbed, name + "-dead") +
                                  "seconds 2\nfocus-lost\n");
        const Testing::ProgramRun died =
            RunGame("--headless --data-dir " + dead + " --script " + dir.File("dead.txt"));
        ASSERT_EQ(died.status, 0) << name << "\n" << died.output;
        CheckWindow(dir, name + "-dead", "MainCanvas/SafeArea/DeathbedWindow", "Title",
                    " (deathbed at " + name + ")", leastRange);
        EXPECT_EQ(Acceptance::Record(deadSave, "HealthSave").value("health", -1), 20) << name;

        ASSERT_TRUE(Engine::Files::WriteAtomic(bonusSave, bonusStart));
        other.Write("bonus.txt",
                    resize + "wait-scene MetaScene 30\nwait-log \"postInit stage: Meta init stage\" 10\n" +
                        Visit(other, "PopupCanvas/", bonus, name + "-bonus") + "focus-lost\n");
        const Testing::ProgramRun took =
            RunGame("--headless --data-dir " + data + " --script " + other.File("bonus.txt"));
        ASSERT_EQ(took.status, 0) << name << "\n" << took.output;
        CheckWindow(other, name + "-bonus", std::string("PopupCanvas/") + bonus.root, bonus.title,
                    " (daily bonus at " + name + ")", leastRange);
        EXPECT_EQ(Acceptance::Record(bonusSave, "GoldCurrencyData").value("m_Value", int64_t{-1}), 60)
            << "day 1 gives 50 gold at " << name;
    }
    std::cout << "[ScreenFlowTest] least luminance range of a deathbed or daily-bonus text: " << leastRange
              << "\n";
}

// Half the health is a bar filled from the left to its middle, and the start screen shows the game's name in
// gold and a big amber start button with its label on it.
TEST(ScreenFlowTest, TheBarsFillFromTheLeftAndTheStartScreenShowsTheGame) {
    Testing::TempDir dir;
    const std::string data = Veteran(dir, {{"HealthSave", {{"health", 50}}}});
    dir.Write("hurt.txt", std::string(kToCoreAgain) + "dump-ui " + dir.File("hurt.json") + "\nscreenshot " +
                              dir.File("hurt.png") + "\nfocus-lost\n");
    const Testing::ProgramRun hurt =
        RunGame("--headless --data-dir " + data + " --script " + dir.File("hurt.txt"));
    ASSERT_EQ(hurt.status, 0) << hurt.output;
    const Dump dump(dir.File("hurt.json"));
    const Picture picture(dir.File("hurt.png"));
    const auto* bar = dump.Find("MainCanvas/SafeArea/MainWindow/HealthView/Bar/Progress/Fill");
    ASSERT_NE(bar, nullptr);
    constexpr double kRed[3] = {219, 66, 61};
    const Box& r = bar->rect;
    const Box left{r.x + 0.05 * r.w, r.y + 0.2 * r.h, 0.1 * r.w, 0.6 * r.h};
    const Box right{r.x + 0.85 * r.w, r.y + 0.2 * r.h, 0.1 * r.w, 0.6 * r.h};
    EXPECT_GT(picture.CountNear(left, kRed, 40), 0.8 * left.w * left.h) << "the filled half is red";
    EXPECT_EQ(picture.CountNear(right, kRed, 40), 0) << "the empty half shows no fill";

    Testing::TempDir fresh;
    fresh.Write("start.txt",
                std::string("wait-scene MetaScene 30\n") + Acceptance::kCloseOffers +
                    "seconds 0.5\nexpect-text MetaCanvas/Title Digsite\ndump-ui " +
                    fresh.File("start.json") + "\nscreenshot " + fresh.File("start.png") + "\n");
    const Testing::ProgramRun start =
        RunGame("--headless --data-dir " + fresh.File("data") + " --script " + fresh.File("start.txt"));
    ASSERT_EQ(start.status, 0) << start.output;
    const Dump screen(fresh.File("start.json"));
    const Picture shown(fresh.File("start.png"));
    const auto* name = screen.Find("MetaCanvas/Title");
    const auto* button = screen.Find("MetaCanvas/StartButton");
    const auto* label = screen.Find("MetaCanvas/StartButton/Label");
    ASSERT_TRUE(name && button && label);
    EXPECT_GT(shown.CountNear(name->rect, kTitle, 40), 5000) << "the name is drawn large in gold";
    EXPECT_GE(button->rect.w, 400);
    EXPECT_GE(button->rect.h, 120);
    constexpr double kAmber[3] = {250, 184, 46};
    EXPECT_GT(shown.CountNear(button->rect, kAmber, 30), 0.6 * button->rect.w * button->rect.h);
    EXPECT_TRUE(label->rect.Within(button->rect));
    EXPECT_GE(shown.LuminanceRange(label->rect), kLegible);
}

// What the stands and the board of the next location sell, and for how much, on signs in the world: each
// reads "price" in light letters on its dark plate when the player looks at it from the start.
TEST(ScreenFlowTest, TheStandsAndTheBoardShowTheirPricesInTheWorld) {
    Testing::TempDir dir;
    const std::string data = Veteran(dir, {{"TicketCurrencyData", {{"m_Value", 650}}}});
    struct Sign {
        const char* name;
        const char* text;
        const char* look; // the sign's centre, where the camera looks
    };
    const Sign signs[] = {{"BatteryBuyObject/Sign/Price", "Full", "3 1.55 2"},
                          {"HealthBuyObject/Sign/Price", "Full", "3 1.55 5"},
                          {"BombBuyObject/Sign/Price", "100$", "-3 2.05 2"},
                          {"LocationBoard2/Canvas/Price", "500 tickets", "0 0.75 -5.88"}};
    std::string script = kToCoreAgain;
    for (const Sign& s : signs) {
        script += "expect-text " + std::string(s.name) + " \"" + s.text + "\"\nlook-at " + s.look +
                  "\nseconds 0.3\nscreenshot " + dir.File("sign" + std::to_string(&s - signs) + ".png") +
                  "\n";
    }
    dir.Write("signs.txt", script + "focus-lost\n");
    const Testing::ProgramRun run =
        RunGame("--headless --data-dir " + data + " --script " + dir.File("signs.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    // The price's light letters (1, 0.96, 0.85) in the middle of the screen, where the sign is.
    constexpr double kPrice[3] = {255, 245, 217};
    for (const Sign& s : signs) {
        const Picture picture(dir.File("sign" + std::to_string(&s - signs) + ".png"));
        ASSERT_EQ(picture.width(), 1920) << s.name;
        const Box middle{860, 500, 200, 80};
        EXPECT_GT(picture.CountNear(middle, kPrice, 40), 100) << s.name << ": no light letters at the middle";
        EXPECT_GE(picture.LuminanceRange(middle), kLegible) << s.name;
    }
}

// The rating flow at a new player's first core start, at both sizes: one run agrees and rates with the
// fourth star (request, rate, thank-you), another refuses twice (request, redirect to support), a third
// declines it and meets the review prompt after the first upgrade.
TEST(ScreenFlowTest, TheRatingFlowsWindowsAreReadAndAnsweredAtBothSizes) {
    const Window request{"request", "RateUsRequestWindow", "Panel/Title", "Having fun?", "", "Panel/Agree"};
    const Window refuse{"refuse", "RateUsRequestWindow", "Panel/Title", "Having fun?", "", "Panel/Reject"};
    const Window rate{"rate",
                      "RateUsRateWindow",
                      "Panel/Title",
                      "How do you like Digsite?",
                      "click PopupCanvas/SafeArea/RateUsRateWindow/Panel/Star4\n",
                      "Panel/Agree"};
    const Window done{"done", "RateUsDoneWindow", "Panel/Title", "Thank you!", "", "Panel/Ok"};
    const Window redirect{"redirect", "RateUsRedirectWindow", "Panel/Title", "Sorry to hear that",
                          "",         "Panel/Reject"};
    // The review prompt: the first upgrade ends the garage's tutorial (the first shovel level is free).
    const std::string upgrade =
        Acceptance::kAnswerRating + std::string("teleport -4 0.05 -1.6\nlook-at -4 1 -4\nseconds 0.5\n") +
        kDig +
        "wait-active PopupCanvas/SafeArea/UpgradeWindow 5\nseconds 1\n"
        "click PopupCanvas/SafeArea/UpgradeWindow/Panel/Rows/UpgradeElement1/Buy/Button\n";
    const Window prompt{"prompt",        "RateUsWindow", "Panel/Title", "Enjoying the dig?",
                        upgrade.c_str(), "Panel/No"};
    const std::vector<std::vector<const Window*>> runs = {
        {&request, &rate, &done}, {&refuse, &redirect}, {&prompt}};
    double leastRange = 255;
    for (const Size& size : {Size{1920, 1080}, Size{1280, 720}}) {
        for (const auto& windows : runs) {
            Testing::TempDir dir;
            const std::string name = SizeName(size);
            std::string script = "resize " + std::to_string(size.w) + " " + std::to_string(size.h) + "\n" +
                                 "service-set UrlOpener.json mode record\n" + Acceptance::kToCoreAsked;
            for (const Window* w : windows) {
                script += Visit(dir, kPopups, *w, name + "-" + w->name);
            }
            dir.Write("flow.txt", script + "focus-lost\n");
            const Testing::ProgramRun run =
                RunGame("--headless --data-dir " + dir.File("data") + " --script " + dir.File("flow.txt"));
            ASSERT_EQ(run.status, 0) << name << "\n" << run.output;
            for (const Window* w : windows) {
                CheckWindow(dir, name + "-" + w->name, std::string(kPopups) + w->root, w->title,
                            " (" + std::string(w->name) + " at " + name + ")", leastRange);
            }
        }
    }
    std::cout << "[ScreenFlowTest] least luminance range of a rating-flow text: " << leastRange << "\n";
}

} // namespace
