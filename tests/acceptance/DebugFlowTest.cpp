// A tester's debug menu on the real program, from a fresh data folder at 1920x1080 and 1280x720: the hidden
// button's fifth tap shows the code field, a part of the code does nothing and the whole code shows the
// debug button and the frame-rate view; in the first location the panel's commands change the HUD's gold
// and the saved preferences, the tuning panel's walk speed makes the same walk go farther, and a restart
// shows the debug button at once and, the ads disabled, refills the low battery by its ad button with no ad
// shown. The access code itself is in neither the shipped content nor the program.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include "FlowSupport.h"
#include "ScreenCheck.h"
#include "ServicesJournal.h"
#include "TempDir.h"

namespace {

using Acceptance::RunGame;
using ScreenCheck::Box;
using ScreenCheck::Dump;
using ScreenCheck::Picture;

// The text whose digest the shipped settings hold; kept out of the game in two halves.
const std::string kCode = std::string("Brisq") + "KemLo";
constexpr const char* kSafe = "TestingCanvas/SafeArea";
constexpr const char* kGroups = "TestingCanvas/SafeArea/TestPanel/Main/Body/Scroll/Viewport/Content";
constexpr const char* kGold = "MainCanvas/SafeArea/MainWindow/Currencies/Soft/Count";
constexpr const char* kBatteryRestore = "MainCanvas/SafeArea/MainWindow/BatteryView/Bar/Restore/Button";
constexpr const char* kBatteryText = "MainCanvas/SafeArea/MainWindow/BatteryView/Bar/Progress/Text";
constexpr double kLegible = 45;

std::string Line(const std::string& command, const std::string& path, const std::string& rest = "") {
    return command + " \"" + path + "\"" + (rest.empty() ? "" : " " + rest) + "\n";
}

std::string Taps(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += Line("click", std::string(kSafe) + "/SecretButton");
    }
    return s;
}

double WalkedZ(const std::string& from, const std::string& to) {
    const auto a = Acceptance::PlayerAt(from);
    const auto b = Acceptance::PlayerAt(to);
    if (a.is_null() || b.is_null()) {
        return -1;
    }
    return std::hypot(b.value("x", 0.0) - a.value("x", 0.0), b.value("z", 0.0) - a.value("z", 0.0));
}

// Every element under `root` on the screen, and every text there readable on the screenshot.
void CheckShown(const Testing::TempDir& dir, const std::string& shot, const std::string& root, int w, int h,
                const std::string& at) {
    const Dump dump(dir.File(shot + ".json"));
    const Picture picture(dir.File(shot + ".png"));
    ASSERT_TRUE(picture.width() == w && picture.height() == h) << shot << at;
    const Box screen{0, 0, static_cast<double>(w), static_cast<double>(h)};
    const auto shown = dump.Under(root);
    ASSERT_FALSE(shown.empty()) << root << at;
    for (const auto* e : shown) {
        EXPECT_TRUE(e->rect.Within(screen)) << e->path << " " << ScreenCheck::Describe(e->rect) << at;
    }
    const auto texts = ScreenCheck::TextContrasts(dump, picture, root);
    EXPECT_FALSE(texts.empty()) << root << at;
    for (const auto& t : texts) {
        EXPECT_GE(t.range, kLegible) << t.path << " '" << t.text << "'" << at;
    }
}

// None of the debug menu's `pieces` lies over a button of the HUD.
void CheckHudClear(const Testing::TempDir& dir, const std::string& shot,
                   const std::vector<std::string>& pieces, const std::string& at) {
    const Dump dump(dir.File(shot + ".json"));
    std::vector<const ScreenCheck::Element*> buttons;
    for (const auto* e : dump.Under("MainCanvas/SafeArea")) {
        if (e->IsButton() && e->rect.w > 0 && e->rect.h > 0) {
            buttons.push_back(e);
        }
    }
    ASSERT_GT(buttons.size(), 5u) << at;
    for (const std::string& piece : pieces) {
        const auto* p = dump.Find(piece);
        ASSERT_NE(p, nullptr) << piece << at;
        for (const auto* b : buttons) {
            EXPECT_FALSE(p->rect.Overlaps(b->rect)) << piece << " covers " << b->path << at;
        }
    }
}

TEST(DebugFlowTest, ATesterUnlocksTheMenuRunsCommandsAndTunesTheWalk) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        const std::string at = " at " + std::to_string(w) + "x" + std::to_string(h);
        Testing::TempDir dir;
        const std::string data = dir.File("data");
        const std::string field = std::string(kSafe) + "/SecretField";
        std::string script =
            "resize " + std::to_string(w) + " " + std::to_string(h) + "\n" +
            "wait-scene MetaScene 30\nwait-log \"postInit stage: Meta init stage\" 10\n" +
            Line("expect-inactive", std::string(kSafe) + "/DebugButton") + Taps(4) +
            Line("expect-inactive", field) + Taps(1) + Line("expect-active", field) +
            Line("type", field, kCode.substr(0, 7)) +
            Line("expect-inactive", std::string(kSafe) + "/DebugButton") +
            Line("type", field, kCode.substr(7)) +
            Line("expect-active", std::string(kSafe) + "/DebugButton") +
            Line("expect-active", std::string(kSafe) + "/FpsView") + "frames 2\n" + "dump-ui " +
            dir.File("meta.json") + "\nscreenshot " + dir.File("meta.png") + "\n" +
            // Whatever the meta scene opens over its start button is closed on the way to the location.
            Acceptance::kToCore + Line("expect-text", kGold, "0$") +
            Line("click", std::string(kSafe) + "/DebugButton") + "frames 2\ndump-ui " +
            dir.File("panel.json") + "\nscreenshot " + dir.File("panel.png") + "\n" +
            Line("click", std::string(kGroups) + "/MoneyGroup/Content/Add 1000 Money") +
            Line("expect-text", kGold, "1000$") +
            Line("click", std::string(kGroups) + "/Ads Group/Content/Disable ads") +
            Line("click", std::string(kGroups) + "/Misc/Content/Tune First Person") +
            Line("click", std::string(kSafe) + "/TestPanel/Header/Close") +
            Line("expect-active", "TuneFPSCanvas/Panel") + "dump-scene " + dir.File("walk0.json") +
            "\nkey w 2\nseconds 1\ndump-scene " + dir.File("walk1.json") + "\n" +
            Line("clear-text", "TuneFPSCanvas/Panel/InputMovement/Field") +
            Line("type", "TuneFPSCanvas/Panel/InputMovement/Field", "6") +
            Line("expect-text", "TuneFPSCanvas/Panel/InputMovement/Field", "6") + "frames 2\ndump-ui " +
            dir.File("tune.json") + "\nscreenshot " + dir.File("tune.png") +
            "\nkey w 2\nseconds 1\ndump-scene " + dir.File("walk2.json") + "\nfocus-lost\n";
        dir.Write("first.txt", script);
        const Testing::ProgramRun first =
            RunGame("--headless --data-dir " + data + " --script " + dir.File("first.txt"));
        ASSERT_EQ(first.status, 0) << first.output << at;

        CheckShown(dir, "meta", kSafe, w, h, at);
        CheckShown(dir, "panel", std::string(kSafe) + "/TestPanel", w, h, at);
        CheckShown(dir, "tune", "TuneFPSCanvas/Panel", w, h, at);
        CheckHudClear(dir, "tune",
                      {"TuneFPSCanvas/Panel", std::string(kSafe) + "/LogConsole",
                       std::string(kSafe) + "/DebugButton", std::string(kSafe) + "/FpsView",
                       std::string(kSafe) + "/SecretButton", std::string(kSafe) + "/CheatActivator"},
                      at);

        const double before = WalkedZ(dir.File("walk0.json"), dir.File("walk1.json"));
        const double after = WalkedZ(dir.File("walk1.json"), dir.File("walk2.json"));
        EXPECT_GT(before, 1) << at;
        EXPECT_GT(after, before * 1.5) << "walked " << before << " m, then " << after << " m" << at;

        const auto prefs =
            nlohmann::json::parse(Engine::Files::ReadText(data + "/prefs.json").value_or(""), nullptr, false);
        EXPECT_EQ(prefs["int"].value("TestingController_SecretKey", -1), 1) << at;
        EXPECT_EQ(prefs["int"].value("isDisableAds", -1), 1) << at;
        EXPECT_EQ(Acceptance::Record(data + "/Data/DataQuit.json", "GoldCurrencyData").value("m_Value", -1),
                  1000)
            << at;
        // What was typed is in no log line.
        EXPECT_EQ(Engine::Files::ReadText(data + "/log.txt").value_or("").find(kCode.substr(0, 5)),
                  std::string::npos);

        // A restart: the saved location opens with the menu unlocked. The battery, run low, is refilled by
        // its ad button, which with the ads disabled pays at once and shows no ad.
        const std::string save = data + "/Data/DataQuit.json";
        ASSERT_TRUE(Acceptance::EditRecord(save, "BatterySave", {{"current_value", 10}})) << at;
        dir.Write("again.txt", std::string(Acceptance::kToCoreAgain) +
                                   Line("expect-active", std::string(kSafe) + "/DebugButton") +
                                   Line("expect-active", std::string(kSafe) + "/FpsView") +
                                   Line("expect-inactive", field) +
                                   Line("wait-active", kBatteryRestore, "60") +
                                   Line("click", kBatteryRestore) + "seconds 1\n" +
                                   Line("expect-text", kBatteryText, "\"35 / 100\"") + "focus-lost\n");
        const Testing::ProgramRun again =
            RunGame("--headless --data-dir " + data + " --script " + dir.File("again.txt"));
        EXPECT_EQ(again.status, 0) << again.output << at;
        EXPECT_FLOAT_EQ(Acceptance::Record(save, "BatterySave").value("current_value", -1.0f), 35) << at;
        const auto journal = Testing::ReadServicesJournal(data);
        EXPECT_TRUE(Testing::JournalCalls(journal, "AdsSdk", "ShowAd").empty()) << at;
        EXPECT_TRUE(Testing::JournalCalls(journal, "AdsSdk", "OnAdReceivedReward").empty()) << at;
    }
}

// A plain byte search: no shipped file and not the program holds the code's text.
TEST(DebugFlowTest, TheAccessCodeIsInNeitherTheContentNorTheProgram) {
    std::vector<std::string> files{DIGSITE_BINARY};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DIGSITE_CONTENT_DIR)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().string());
        }
    }
    ASSERT_GT(files.size(), 100u);
    for (const std::string& file : files) {
        const auto bytes = Engine::Files::ReadText(file, {.followLinks = true, .maxSize = size_t{1} << 30});
        ASSERT_TRUE(bytes) << file;
        EXPECT_EQ(bytes->find(kCode), std::string::npos) << file;
    }
}

} // namespace
