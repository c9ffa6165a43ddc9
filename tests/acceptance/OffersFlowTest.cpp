// The meta scene's offers on the real program, from a fresh data folder on a stopped wall clock: the
// template offer's window over the start button, the no-ads window it reveals, a buy there, the saves and
// countdowns afterwards, a later visit that shows the template offer alone, each window read on the screen
// at 1920x1080 and 1280x720; and the meta scene's live-ops check after a refresh from the test server.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include "FlowSupport.h"
#include "ScreenCheck.h"
#include "TempDir.h"

namespace {

using ScreenCheck::Box;
using ScreenCheck::Dump;
using ScreenCheck::Picture;

constexpr const char* kPopups = "PopupCanvas/SafeArea/";
// The buy button's amber and the close button's slate, as the templates colour them.
constexpr double kAmber[3] = {250, 184, 46};
constexpr double kSlate[3] = {92, 110, 143};
constexpr double kLegible = 45;

struct Size {
    int w, h;
};

std::string Window(const std::string& window) {
    return std::string(kPopups) + window;
}

class OffersFlowTest : public ::testing::Test {
protected:
    Testing::ProgramRun Run(const std::string& name, const std::string& script) {
        dir.Write(name + ".txt", script);
        return Acceptance::RunGame("--headless --data-dir " + data + " --script " + dir.File(name + ".txt"));
    }
    // Waits for the window, lets it open, and writes its dump-ui and screenshot as `tag`.
    std::string Look(const std::string& window, const std::string& tag) const {
        return "wait-active " + Window(window) + " 5\nseconds 1\ndump-ui " + dir.File(tag + ".json") +
               "\nscreenshot " + dir.File(tag + ".png") + "\n";
    }
    [[nodiscard]] nlohmann::json Record(const std::string& name) const {
        return Acceptance::Record(data + "/Data/DataQuit.json", name);
    }
    // The window fits the screen, covers the start button, its texts read on their ground and its two
    // buttons show their colours where a finger would press them.
    void CheckShown(const std::string& tag, const std::string& window, const std::string& at) const {
        const Dump dump(dir.File(tag + ".json"));
        const Picture picture(dir.File(tag + ".png"));
        const Box screen{0, 0, static_cast<double>(picture.width()), static_cast<double>(picture.height())};
        const auto* panel = dump.Find(Window(window) + "/Panel");
        ASSERT_NE(panel, nullptr) << window << at;
        EXPECT_TRUE(panel->rect.Within(screen)) << ScreenCheck::Describe(panel->rect) << at;
        const auto* start = dump.Find("MetaCanvas/StartButton");
        ASSERT_NE(start, nullptr) << at;
        EXPECT_TRUE(start->rect.Within(panel->rect)) << "the window lies over the start button" << at;
        const auto* buy = dump.Find(Window(window) + "/Panel/Buy");
        const auto* close = dump.Find(Window(window) + "/Panel/Close");
        ASSERT_TRUE(buy && close) << at;
        EXPECT_TRUE(buy->rect.Within(panel->rect) && close->rect.Within(panel->rect)) << at;
        EXPECT_FALSE(buy->rect.Overlaps(close->rect)) << at;
        EXPECT_GT(picture.CountNear(buy->rect, kAmber, 30), 0.5 * buy->rect.w * buy->rect.h) << at;
        EXPECT_GT(picture.CountNear(close->rect, kSlate, 30), 0.5 * close->rect.w * close->rect.h) << at;
        for (const char* label : {"/Panel/Buy/Label", "/Panel/Close/Label"}) {
            const auto* text = dump.Find(Window(window) + label);
            ASSERT_NE(text, nullptr) << label << at;
            EXPECT_FALSE(text->text.empty()) << label << at;
        }
        const auto texts = ScreenCheck::TextContrasts(dump, picture, Window(window));
        EXPECT_GE(texts.size(), 4u) << window << at;
        for (const auto& t : texts) {
            EXPECT_GE(t.range, kLegible) << t.path << " '" << t.text << "'" << at;
        }
    }

    Testing::TempDir dir{"digsite-offers"};
    std::string data;
};

TEST_F(OffersFlowTest, AFreshStartShowsTheOffersInTurnABuyEndsItsOfferAndALaterVisitShowsTheTemplateAlone) {
    for (const Size& size : {Size{1920, 1080}, Size{1280, 720}}) {
        const std::string name = std::to_string(size.w) + "x" + std::to_string(size.h);
        const std::string at = " at " + name;
        data = dir.File("data-" + name);
        const std::string resize = "resize " + std::to_string(size.w) + " " + std::to_string(size.h) + "\n";
        const Testing::ProgramRun first = Run(
            "first",
            resize +
                "set-date 1.6.2027 12:00:00\nwait-scene MetaScene 30\n"
                "wait-log \"postInit stage: Meta window presentation stage\" 10\n" +
                Look("NewSomeOfferWindow", name + "-template") + "expect-inactive " + Window("NoAdsWindow") +
                "\n"
                "click " +
                Window("NewSomeOfferWindow/Panel/Close") + "\n" + Look("NoAdsWindow", name + "-noads") +
                "expect-inactive " + Window("NewSomeOfferWindow") + "\nclick " +
                Window("NoAdsWindow/Panel/Buy") + "\n" + Look("NoAdsPlusOfferWindow", name + "-plus") +
                "expect-inactive " + Window("NoAdsWindow") + "\nfocus-lost\n");
        ASSERT_EQ(first.status, 0) << first.output;
        const Dump shown(dir.File(name + "-template.json"));
        const auto* information = shown.Find(Window("NewSomeOfferWindow/Panel/Information"));
        ASSERT_NE(information, nullptr) << at;
        EXPECT_EQ(information->text, "Cost: 5\nDiscount: 20\nTittle: offers/newsome/title") << at;
        const Dump noAds(dir.File(name + "-noads.json"));
        const auto* timer = noAds.Find(Window("NoAdsWindow/Panel/Timer"));
        ASSERT_NE(timer, nullptr) << at;
        EXPECT_NE(timer->text.find("8m"), std::string::npos) << timer->text << at;
        CheckShown(name + "-template", "NewSomeOfferWindow", at);
        CheckShown(name + "-noads", "NoAdsWindow", at);
        CheckShown(name + "-plus", "NoAdsPlusOfferWindow", at);
        EXPECT_EQ(Record("OffersData"), nlohmann::json({{"m_Triggers", {"noads_bought"}}})) << at;
        EXPECT_EQ(Record("NoAdsOfferData").value("m_Status", -1), 2) << at;
        EXPECT_EQ(Record("NoAdsPlusOfferData").value("m_Status", -1), 1) << at;

        // The meta scene opens at a player's first start only; these visits ask for it again.
        const auto visitAgain = [&] {
            EXPECT_TRUE(Acceptance::EditRecord(data + "/Data/DataQuit.json", "LocationsSave",
                                               {{"is_meta_scene_loaded", false}}));
        };
        // Ten seconds later, then back after ten minutes away: the bought offer stays denied, the no-ads-plus
        // countdown has run out and ends its offer.
        visitAgain();
        const Testing::ProgramRun back =
            Run("back", resize +
                            "set-date 1.6.2027 12:00:10\nwait-scene MetaScene 30\n"
                            "wait-log \"postInit stage: Meta window presentation stage\" 10\n"
                            "wait-active " +
                            Window("NewSomeOfferWindow") + " 5\nseconds 1\nclick " +
                            Window("NewSomeOfferWindow/Panel/Close") + "\nwait-active " +
                            Window("NoAdsPlusOfferWindow") +
                            " 5\nfocus-lost\nadvance-clock 600\nfocus-gained\n"
                            "seconds 1\nexpect-inactive " +
                            Window("NoAdsPlusOfferWindow") + "\nfocus-lost\n");
        ASSERT_EQ(back.status, 0) << back.output;
        EXPECT_EQ(Record("NoAdsOfferData").value("m_Status", -1), 2) << at;
        EXPECT_EQ(Record("NoAdsPlusOfferData").value("m_Status", -1), 2) << at;
        EXPECT_EQ(Record("OffersData"), nlohmann::json({{"m_Triggers", {"noads_bought"}}})) << at;

        // Twenty minutes after the first start the template offer opens alone, and the start button works
        // once it is closed.
        visitAgain();
        const Testing::ProgramRun later =
            Run("later", resize +
                             "set-date 1.6.2027 12:20:00\nwait-scene MetaScene 30\n"
                             "wait-log \"postInit stage: Meta window presentation stage\" 10\n" +
                             Look("NewSomeOfferWindow", name + "-later") + "click " +
                             Window("NewSomeOfferWindow/Panel/Close") + "\nseconds 1\ndump-ui " +
                             dir.File(name + "-closed.json") +
                             "\nclick MetaCanvas/StartButton\nwait-scene CoreScene 30\n");
        ASSERT_EQ(later.status, 0) << later.output;
        const Dump closed(dir.File(name + "-closed.json"));
        for (const char* window : {"NewSomeOfferWindow", "NoAdsWindow", "NoAdsPlusOfferWindow"}) {
            EXPECT_EQ(closed.Find(Window(window)), nullptr) << window << " is up" << at;
        }
        EXPECT_EQ(Record("NewSomeOfferData").value("m_Status", -1), 1) << "closing keeps the offer" << at;
    }
}

// A buy in the no-ads window, then ten minutes away from the running game: the bought offer's countdown and
// its restart on the return are gone with the buy, while the no-ads-plus countdown runs out on the return.
TEST_F(OffersFlowTest, ABoughtOfferStaysDeniedThroughTenMinutesAwayWhileTheOtherCountdownRunsOut) {
    data = dir.File("data-away");
    const Testing::ProgramRun away =
        Run("away", "set-date 1.6.2027 12:00:00\nwait-scene MetaScene 30\n"
                    "wait-log \"postInit stage: Meta window presentation stage\" 10\n"
                    "wait-active " +
                        Window("NewSomeOfferWindow") + " 5\nseconds 1\nclick " +
                        Window("NewSomeOfferWindow/Panel/Close") + "\nwait-active " + Window("NoAdsWindow") +
                        " 5\nseconds 1\nclick " + Window("NoAdsWindow/Panel/Buy") + "\nwait-active " +
                        Window("NoAdsPlusOfferWindow") +
                        " 5\nseconds 1\nfocus-lost\nadvance-clock 600\nfocus-gained\nseconds 1\n"
                        "expect-inactive " +
                        Window("NoAdsPlusOfferWindow") +
                        "\nexpect-no-log \"[NoAdsOfferController] timer complete\"\nfocus-lost\n");
    ASSERT_EQ(away.status, 0) << away.output;
    EXPECT_EQ(Record("OffersData"), nlohmann::json({{"m_Triggers", {"noads_bought"}}}));
    EXPECT_EQ(Record("NoAdsOfferData").value("m_Status", -1), 2);
    EXPECT_EQ(Record("NoAdsPlusOfferData").value("m_Status", -1), 2);
    EXPECT_EQ(Record("NewSomeOfferData").value("m_Status", -1), 1);
}

// The test server as a child, serving the parameters at start and a refresh.
class TestServer {
public:
    explicit TestServer(const std::string& scenario)
        : m_Run(DIGSITE_TEST_SERVER, "--port 0 --scenario " + scenario + " --max-seconds 300") {
        if (m_Run.WaitForOutput("listening on 127.0.0.1:", 10)) {
            const std::string out = m_Run.Output();
            m_Port = std::stoi(out.substr(out.find("127.0.0.1:") + 10));
        }
    }
    ~TestServer() {
        m_Run.Signal(SIGTERM);
        (void)m_Run.WaitForExit(10);
    }
    [[nodiscard]] int port() const { return m_Port; }

private:
    Testing::BackgroundRun m_Run;
    int m_Port = 0;
};

TEST_F(OffersFlowTest, ARefreshInTheMetaSceneReachesItsLiveOpsCheck) {
    TestServer server(std::string(DIGSITE_SOURCE_DIR) + "/tests/acceptance/liveops/meta-refresh.json");
    ASSERT_GT(server.port(), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    dir.Write("net.json", R"({"liveops_api":")" + base + R"(/lo","liveops_app_name":"dig","calendar_api":")" +
                              base + R"(/calendar"})");
    dir.Write("refresh.txt", "wait-scene MetaScene 30\n"
                             "wait-log \"postInit stage: Meta window presentation stage\" 10\n"
                             "expect-log \"EventTestKey1 is active!\"\n"
                             "expect-no-log \"liveops updated!\"\n"
                             "seconds 300\nwait-log \"liveops updated!\" 30\nseconds 1\nquit\n");
    const Testing::ProgramRun run =
        Acceptance::RunGame("--headless --data-dir " + dir.File("data") + " --network " +
                            dir.File("net.json") + " --script " + dir.File("refresh.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = Engine::Files::ReadText(dir.File("data/log.txt")).value_or("");
    // The price texts and the meta scene's check each report the refresh.
    size_t count = 0;
    for (size_t at = log.find("liveops updated!"); at != std::string::npos;
         at = log.find("liveops updated!", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 2u) << log;
    EXPECT_EQ(log.find("[Error] NotSet"), std::string::npos) << "the parameters were there at the meta start";
}

} // namespace
