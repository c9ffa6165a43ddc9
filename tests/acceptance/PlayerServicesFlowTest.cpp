// A new player's first runs against a local game server: the meta scene asks for ids once and keeps the
// server's; the first location's rating flow is refused, its redirect accepted, and the support mail
// opens with the server's player id; a restart asks for nothing and shows no flow.
#include <gtest/gtest.h>

#include <algorithm>

#include "FlowSupport.h"
#include "LocalHttpServer.h"
#include "ServicesJournal.h"

namespace {

using Acceptance::RunGame;

constexpr const char* kReply =
    R"({"status":"ok","error":"","data":{"user_id":"U-server-77","player_id":"P-4242","user_name":"","data":"","restore_key":"RK-secret-5"}})";
// The game joins the server's paths to its address with "/".
constexpr const char* kIdPath = "//data/get";

// Position of the first journal line that is a product-analytics event `name`; -1 when there is none.
long EventAt(const std::vector<nlohmann::ordered_json>& journal, const std::string& name) {
    for (size_t i = 0; i < journal.size(); ++i) {
        if (journal[i].value("sdk", "") == "ProductAnalyticsSdk" && journal[i].value("call", "") == "LogEvent" &&
            journal[i].value("event", "") == name) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// The first run's analytics: the first launch once, the user properties refreshed before the start
// button's event, the first dig reported after it.
void ExpectFirstRunAnalytics(const std::vector<nlohmann::ordered_json>& journal) {
    const auto events = Testing::JournalEvents(journal);
    EXPECT_EQ(std::count(events.begin(), events.end(), "first_launch"), 1);
    const long start = EventAt(journal, "ClickStart");
    const long dig = EventAt(journal, "start_digging");
    ASSERT_GE(start, 0) << "no ClickStart";
    EXPECT_GT(dig, start) << "start_digging comes after the first dig in the first location";
    long properties = -1;
    for (long i = 0; i < start; ++i) {
        if (journal[static_cast<size_t>(i)].value("call", "") == "SetUserProperties") {
            properties = i;
        }
    }
    ASSERT_GE(properties, 0) << "no user properties before ClickStart";
    const auto& sent = journal[static_cast<size_t>(properties)]["properties"];
    for (const char* key : {"player_id", "ad_views_counter", "in_app_counter"}) {
        EXPECT_TRUE(sent.contains(key)) << key;
    }
    EXPECT_EQ(sent.value("ad_views_counter", -1), 0);
    EXPECT_EQ(sent.value("in_app_counter", -1), 0);
}

// A player who has neither watched nor bought: the profile and the payment figures are saved at zero.
void ExpectFreshProfileSaved(const std::string& save) {
    const auto profile = Acceptance::Record(save, "PlayerCommonData");
    ASSERT_TRUE(profile.is_object()) << "no PlayerCommonData";
    EXPECT_EQ(profile.value("m_ADViewsCounter", -1), 0);
    EXPECT_EQ(profile.value("m_InAppCounter", -1), 0);
    const auto segments = Acceptance::Record(save, "SegmentationData");
    ASSERT_TRUE(segments.is_object()) << "no SegmentationData";
    const auto list = segments.value("m_Segments", nlohmann::json::array());
    ASSERT_EQ(list.size(), 1u) << segments.dump();
    const auto figures = list[0].value("m_Properties", nlohmann::json::array());
    ASSERT_EQ(figures.size(), 2u) << segments.dump();
    for (const auto& figure : figures) {
        EXPECT_EQ(figure.value("m_Value", -1.0), 0.0) << figure.dump();
    }
}

TEST(PlayerServicesFlowTest, IdsComeOnceAndTheSupportMailCarriesTheServersPlayerId) {
    Testing::LocalHttpServer server;
    server.Serve(kIdPath, Testing::HttpReply::Ok(kReply));
    Testing::TempDir dir;
    dir.Write("net.json", R"({"game_server_url":")" + server.Url("") + R"("})");
    const std::string data = dir.File("data");
    const std::string args = "--headless --data-dir " + data + " --network " + dir.File("net.json");
    dir.Write("first.txt",
              "service-set UrlOpener.json mode record\n" + std::string(Acceptance::kToCoreAsked) +
                  "expect-text PopupCanvas/SafeArea/RateUsRequestWindow/Panel/Title \"Having fun?\"\n"
                  "click PopupCanvas/SafeArea/RateUsRequestWindow/Panel/Reject\n"
                  "wait-active PopupCanvas/SafeArea/RateUsRedirectWindow 5\nseconds 1\n"
                  "click PopupCanvas/SafeArea/RateUsRedirectWindow/Panel/Agree\nseconds 1\n"
                  "expect-inactive PopupCanvas/SafeArea/RateUsRedirectWindow\n"
                  // The first dig: look down at one's feet and press the dig button.
                  "teleport 3 0.05 3\nseconds 0.5\nlook-at 3 -10 3.01\ntap 1728 216\n"
                  "wait-log \"[StartDigArrowController] first dig\" 5\nseconds 0.5\nfocus-lost\n");
    const Testing::ProgramRun first = RunGame(args + " --script " + dir.File("first.txt"));
    ASSERT_EQ(first.status, 0) << first.output;

    const auto posts = server.Requests(kIdPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].contentType, "application/json");
    const std::string log = Engine::Files::ReadText(data + "/log.txt").value_or("");
    EXPECT_NE(log.find("Download complete: True"), std::string::npos);
    for (const char* secret : {"U-server-77", "P-4242", "RK-secret-5"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log";
    }
    const auto opens = Testing::JournalCalls(Testing::ReadServicesJournal(data), "UrlOpener", "Open");
    ASSERT_EQ(opens.size(), 1u);
    const std::string link = opens[0].value("url", "");
    EXPECT_EQ(link.rfind("mailto:support@digsite.example.org?subject=Delvora%20support&body=", 0), 0u)
        << link;
    EXPECT_NE(link.find("UID%3A%20U-server-77%20%7C%20PID%3A%20P-4242%0A"), std::string::npos) << link;
    EXPECT_NE(link.find("Platform%3A%20Linux%20%7C%20"), std::string::npos) << link;
    const std::string save = data + "/Data/DataQuit.json";
    EXPECT_EQ(Acceptance::Record(save, "RateUsData").value("m_IsRated", false), true);
    ExpectFirstRunAnalytics(Testing::ReadServicesJournal(data));
    ExpectFreshProfileSaved(save);

    // The next run: the ids are kept, the flow was shown.
    dir.Write("again.txt", std::string(Acceptance::kToCoreAgain) + "seconds 2\ndump-scene " +
                               dir.File("again.json") + "\nfocus-lost\n");
    const Testing::ProgramRun again = RunGame(args + " --script " + dir.File("again.txt"));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(server.Count(kIdPath), 1u);
    EXPECT_TRUE(Acceptance::SceneObject(dir.File("again.json"), "PopupCanvas/SafeArea/RateUsRequestWindow")
                    .is_null());
    EXPECT_EQ(Acceptance::Record(save, "RateUsData").value("m_IsRated", false), true);
    const auto journal = Testing::ReadServicesJournal(data);
    EXPECT_EQ(Testing::JournalCalls(journal, "UrlOpener", "Open").size(), 1u);
    const auto events = Testing::JournalEvents(journal);
    EXPECT_EQ(std::count(events.begin(), events.end(), "first_launch"), 1) << "the first launch is sent once a device";
    ExpectFreshProfileSaved(save);
}

} // namespace
