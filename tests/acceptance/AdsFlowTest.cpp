// Ads and purchases on the real program, at 1920x1080 and 1280x720: the HUD's restore button waits for a
// loaded rewarded ad and pays for one watched to its end; the doubled ore sale pays twice the bag's price
// after the ad and nothing for an ad closed early, and offline its ad opens the error window, which its
// close button hides; a confirmed shop lot adds its diamonds for good, a cancelled one adds nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FlowSupport.h"
#include "ServicesJournal.h"
#define STB_IMAGE_IMPLEMENTATION
#include "ScreenCheck.h"

namespace {

using Acceptance::kToCoreAgain;
using Acceptance::Record;
using Acceptance::RunGame;
using Json = nlohmann::json;

struct Screen {
    int width, height;
};
// GoogleTest finds this through the namespace of Screen, so it has to stay beside the type;
// failures then show the size instead of raw bytes.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// Paths ending in a slash are prefixes for child names; kRestore and kError are complete paths.
constexpr const char* kHud = "MainCanvas/SafeArea/MainWindow/";
constexpr const char* kRestore = "MainCanvas/SafeArea/MainWindow/HealthView/Bar/Restore/Button";
constexpr const char* kSell = "PopupCanvas/SafeArea/SellOresWindow/";
constexpr const char* kError = "PopupCanvas/SafeArea/AdsErrorWindow";
constexpr const char* kShop = "PopupCanvas/SafeArea/ShopWindow/";
// The bag the stories sell: ten pieces of the first ore.
constexpr int kOre = 1;
constexpr int kPieces = 10;

// Reads the price from the game's own content, so a rebalanced ore does not break the test. A
// missing or malformed file, or an unknown id, gives 0, which the sale test rejects before
// playing.
int64_t OrePrice(int id) {
    const auto text = Engine::Files::ReadText(std::string(DIGSITE_CONTENT_DIR) + "/Config/Ore/Main.json");
    const auto config = Json::parse(text.value_or(""), nullptr, false);
    for (const auto& ore : config.is_object() ? config.value("Ores", Json::array()) : Json::array()) {
        if (ore.value("id", 0) == id) {
            return ore.value("price", 0);
        }
    }
    return 0;
}

// Fills one slot only; the sale test later counts on finding exactly one when the ore is kept.
Json FullBag() {
    return {{"slots", Json::array({{{"ore_id", kOre}, {"count", kPieces}}})}, {"is_tutorial_end", true}};
}

// The ads SDK's calls of one format in the last run (the journal holds every run's), without the set-up.
std::vector<std::string> AdCalls(const std::vector<nlohmann::ordered_json>& journal,
                                 const std::string& format) {
    std::vector<std::string> calls;
    for (const auto& line : journal) {
        const std::string call = line.value("call", "");
        // Each start of the SDK empties the list, so what remains at the end belongs to the last
        // run.
        if (line.value("sdk", "") == "AdsSdk" && call == "InitializeSdk") {
            calls.clear();
        }
        if (line.value("sdk", "") == "AdsSdk" && line.value("format", "") == format &&
            (call == "LoadAd" || call == "ShowAd" || call == "OnAdReceivedReward" || call == "OnAdHidden")) {
            calls.push_back(call);
        }
    }
    return calls;
}

// Each test sets data before its first Play, and the runs of one test share that folder, so a
// later run continues from the save the earlier one left. Scripts, screenshots and UI dumps go to
// dir.
class AdsFlow : public ::testing::TestWithParam<Screen> {
protected:
    std::string Resize() const {
        return "resize " + std::to_string(GetParam().width) + " " + std::to_string(GetParam().height) +
               "\nseconds 0.5\n";
    }
    std::string Shot(const std::string& name) const { return "screenshot " + dir.File(name) + "\n"; }
    std::string DumpUi(const std::string& name) const { return "dump-ui " + dir.File(name) + "\n"; }
    Testing::ProgramRun Play(const std::string& name, const std::string& script) {
        dir.Write(name, script);
        return RunGame("--headless --data-dir " + data + " --script " + dir.File(name));
    }
    // At the sell station (the dig button uses it: 0.9, 0.2 of the screen), with its window open.
    std::string ToSellWindow() const {
        // The tap is in pixels of the current size: 1728 216 at 1920x1080 and 1152 144 at
        // 1280x720. Resize must therefore come earlier in the script.
        const Screen s = GetParam();
        return "teleport 3 0.5 -0.6\nseconds 0.5\nlook-at 3 0.7 -2\ntap " + std::to_string(s.width * 9 / 10) +
               " " + std::to_string(s.height / 5) +
               "\nseconds 0.5\nwait-active PopupCanvas/SafeArea/SellOresWindow 5\n";
    }
    // The element at `path` of a dump-ui file lies on the screen, and its texts read on their ground.
    void ExpectOnScreenAndRead(const std::string& ui, const std::string& png, const std::string& path) {
        // The dump and the picture have to show the same moment, which is why the scripts take
        // them back to back. A missing element ends only this helper, and the calling test goes
        // on.
        const ScreenCheck::Dump dump(dir.File(ui));
        const ScreenCheck::Element* e = dump.Find(path);
        ASSERT_NE(e, nullptr) << path << " is not shown in " << ui;
        const ScreenCheck::Box screen{0, 0, double(GetParam().width), double(GetParam().height)};
        EXPECT_TRUE(e->rect.Within(screen)) << path << " at " << ScreenCheck::Describe(e->rect);
        const ScreenCheck::Picture picture(dir.File(png));
        const auto texts = ScreenCheck::TextContrasts(dump, picture, path);
        // Without this check, an element with no text would pass the loop below unexamined.
        EXPECT_FALSE(texts.empty()) << path << " shows no text";
        for (const auto& t : texts) {
            EXPECT_GE(t.range, 45) << t.path << " \"" << t.text << "\" does not read on its ground";
        }
    }

    Testing::TempDir dir;
    std::string data;
};

// Starts at health 10 with an ad that takes 60 seconds to load, and follows the button from
// absent, through the ad, to the payment. The result is checked on the HUD, in the services
// journal and in the save.
TEST_P(AdsFlow, TheRestoreButtonWaitsForALoadedAdAndPaysForAWatchedOne) {
    data = Acceptance::Veteran(dir, {{"HealthSave", {{"health", 10}}}});
    std::string s =
        "service-set AdsSdk.json rewarded.load_seconds 60\n" + std::string(kToCoreAgain) + Resize();
    // The health is low, but no rewarded ad is loaded: the restore button is not offered.
    s += std::string("expect-inactive ") + kRestore + "\n" + Shot("loading.png");
    // Waits as long as the load time set above; the half second spent in Resize comes on top.
    s += std::string("seconds 60\nwait-active ") + kRestore + " 5\n" + Shot("ready.png") +
         DumpUi("ready.json");
    s += std::string("click ") + kRestore + "\nwait-active StandInAds/Placeholder 2\n" + Shot("ad.png") +
         DumpUi("ad.json");
    // The ad must be gone after 4 seconds, and the health must have risen from 10 to 40.
    s += "seconds 4\nexpect-inactive StandInAds/Placeholder\nexpect-text " + std::string(kHud) +
         "HealthView/Bar/Progress/Text \"40 / 100\"\nfocus-lost\n";
    const Testing::ProgramRun run = Play("restore.txt", s);
    ASSERT_EQ(run.status, 0) << run.output;

    ExpectOnScreenAndRead("ready.json", "ready.png", kRestore);
    ExpectOnScreenAndRead("ad.json", "ad.png", "StandInAds/Placeholder");
    const auto journal = Testing::ReadServicesJournal(data);
    // The whole list is compared, so the order counts: the reward arrives before the ad is hidden,
    // and another ad is requested afterwards.
    EXPECT_EQ(AdCalls(journal, "rewarded"),
              (std::vector<std::string>{"LoadAd", "ShowAd", "OnAdReceivedReward", "OnAdHidden", "LoadAd"}));
    const auto events = Testing::JournalCalls(journal, "ProductAnalyticsSdk", "LogEvent");
    // Other events may surround it; one ad_watch with the right placement is enough.
    const bool watched = std::any_of(events.begin(), events.end(), [](const auto& e) {
        return e.value("event", "") == "ad_watch" &&
               e["parameters"].value("placement", "") == "RestoreHealth";
    });
    EXPECT_TRUE(watched) << "no ad_watch for RestoreHealth";
    // The default of -1 keeps a missing record from passing as a health value.
    EXPECT_EQ(Record(data + "/Data/DataQuit.json", "HealthSave").value("health", -1), 40);
}

// Two runs on one save: the first earns the doubled price, the second must leave that balance as
// it is. Amounts are relative to the gold read before the first run; at a price of 5, for example,
// the bag is worth 50 and the balance must grow by 100.
TEST_P(AdsFlow, TheDoubledSalePaysAfterTheAdNothingForOneClosedEarlyAndOfflineShowsTheErrorWindow) {
    data = Acceptance::Veteran(dir, {{"OreInventorySave", FullBag()}});
    const std::string save = data + "/Data/DataQuit.json";
    const int64_t gold = Record(save, "GoldCurrencyData").value("m_Value", int64_t{-1});
    const int64_t price = OrePrice(kOre) * kPieces;
    // With a price of 0 the paid and unpaid outcomes would look the same.
    ASSERT_GT(price, 0);
    const std::string reward = std::string(kSell) + "AdsPanel/Reward";

    // The sale offers its ad panel; the ad watched to its end sells the bag for twice its price.
    std::string s = std::string(kToCoreAgain) + Resize() + ToSellWindow();
    s += "click " + std::string(kSell) + "Sell\nwait-active " + kSell + "AdsPanel 2\n" + Shot("panel.png") +
         DumpUi("panel.json");
    s += "click " + reward + "\nwait-active StandInAds/Placeholder 2\nseconds 4\n";
    s += "expect-text " + std::string(kHud) + "Currencies/Soft/Count " + std::to_string(gold + 2 * price) +
         "$\nfocus-lost\n";
    const Testing::ProgramRun first = Play("double.txt", s);
    ASSERT_EQ(first.status, 0) << first.output;
    ExpectOnScreenAndRead("panel.json", "panel.png", std::string(kSell) + "AdsPanel");
    // The save must agree with the HUD, and the bag must be empty, so the ore was really exchanged
    // for the gold.
    EXPECT_EQ(Record(save, "GoldCurrencyData").value("m_Value", int64_t{-1}), gold + 2 * price);
    EXPECT_TRUE(Record(save, "OreInventorySave").value("slots", Json::array()).empty());
    const auto journal = Testing::ReadServicesJournal(data);
    const auto calls = AdCalls(journal, "rewarded");
    // Keeps the iterator range below valid. Only the first four calls are compared, so further
    // loads do not matter.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"LoadAd", "ShowAd", "OnAdReceivedReward", "OnAdHidden"}));

    // A full bag again: an ad closed early pays nothing and keeps the ore; offline the ad can't be shown.
    ASSERT_TRUE(Acceptance::EditRecord(save, "OreInventorySave", FullBag()));
    // Only the bag was refilled; the gold from the first run stays in the save.
    s = "service-set AdsSdk.json rewarded.outcome close_early\n" + std::string(kToCoreAgain) + Resize() +
        ToSellWindow();
    // The reward button is clicked again further on, so the panel has to survive the ad that was
    // closed early.
    s += "click " + std::string(kSell) + "Sell\nwait-active " + kSell + "AdsPanel 2\nclick " + reward +
         "\nwait-active StandInAds/Placeholder 2\nseconds 4\nexpect-inactive StandInAds/Placeholder\n";
    // The connection is cut only now, in the running game, after the early close has been played
    // through.
    s += "set-reachability 0\nclick " + reward + "\nwait-active " + kError + " 2\nseconds 0.5\n" +
         Shot("error.png") + DumpUi("error.json");
    s += "click " + std::string(kError) + "/Close\nseconds 1\nexpect-inactive " + kError + "\nfocus-lost\n";
    const Testing::ProgramRun second = Play("early.txt", s);
    ASSERT_EQ(second.status, 0) << second.output;
    ExpectOnScreenAndRead("error.json", "error.png", kError);
    // Still the total of the first run: neither the early close nor the offline attempt added
    // anything.
    EXPECT_EQ(Record(save, "GoldCurrencyData").value("m_Value", int64_t{-1}), gold + 2 * price);
    const auto kept = Record(save, "OreInventorySave").value("slots", Json::array());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].value("count", 0), kPieces);
}

// Buys Lot1 and cancels Lot2 in one run, then starts the game again on the same save to see that
// the diamonds last.
TEST_P(AdsFlow, AConfirmedLotAddsItsDiamondsForGoodAndACancelledOneNothing) {
    data = Acceptance::Veteran(dir);
    const std::string save = data + "/Data/DataQuit.json";
    // A save without this record counts as zero diamonds, unlike the gold above, where -1 marks it
    // as missing.
    const int64_t before = Record(save, "DiamondCurrencyData").value("m_Value", int64_t{0});
    std::string s =
        std::string(kToCoreAgain) + Resize() +
        "click MainCanvas/SafeArea/ShopButton\nwait-active PopupCanvas/SafeArea/ShopWindow 5\nseconds 1\n";
    s += "click " + std::string(kShop) + "HardModule/Lot1/Buy\nwait-active StandInStore/Confirm 5\n" +
         Shot("confirm.png") + DumpUi("confirm.json") + "click StandInStore/Confirm/Buy\nseconds 1\n";
    // The cancelled purchase must also leave its failure message in the log, which shows that the
    // cancellation reached the game.
    s += "click " + std::string(kShop) + "HardModule/Lot2/Buy\nwait-active StandInStore/Confirm 5\n" +
         "click StandInStore/Confirm/Cancel\nseconds 1\nexpect-log \"Invoke fail!\"\nfocus-lost\n";
    const Testing::ProgramRun run = Play("buy.txt", s);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectOnScreenAndRead("confirm.json", "confirm.png", "StandInStore/Confirm");
    const int64_t bought = Record(save, "DiamondCurrencyData").value("m_Value", int64_t{0});
    // Only a rise is required, so the size of the lot can change without touching this test.
    EXPECT_GT(bought, before);
    const auto events =
        Testing::JournalCalls(Testing::ReadServicesJournal(data), "ProductAnalyticsSdk", "LogEvent");
    // Collects every reported purchase, so the comparison below fails on a second report of the
    // bought lot as well as on one for the cancelled lot.
    std::vector<std::string> purchases;
    for (const auto& e : events) {
        if (e.value("event", "") == "in_app_purchase") {
            purchases.push_back(e["parameters"].value("product_id", ""));
        }
    }
    EXPECT_EQ(purchases, (std::vector<std::string>{"digsite.diamonds.1"}))
        << "the cancelled lot is not reported";

    // Restarted: the diamonds are kept.
    const Testing::ProgramRun again = Play("again.txt", std::string(kToCoreAgain) + "focus-lost\n");
    ASSERT_EQ(again.status, 0) << again.output;
    // Compared with the balance after the purchase, so both a loss and a second crediting at the
    // restart would show.
    EXPECT_EQ(Record(save, "DiamondCurrencyData").value("m_Value", int64_t{0}), bought);
}

// Runs each test at both sizes. GoogleTest allows only letters, digits and underscores in these
// names, hence the plain x in 1920x1080.
INSTANTIATE_TEST_SUITE_P(Screens, AdsFlow, ::testing::Values(Screen{1920, 1080}, Screen{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
