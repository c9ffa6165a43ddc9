// A new player's first runs against a local game server: the meta scene asks for ids once and keeps the
// server's; the first location's rating flow is refused, its redirect accepted, and the support mail
// opens with the server's player id; a restart asks for nothing and shows no flow.
#include <gtest/gtest.h>

#include "FlowSupport.h"
#include "LocalHttpServer.h"
#include "ServicesJournal.h"

namespace {

using Acceptance::RunGame;

constexpr const char* kReply =
    R"({"status":"ok","error":"","data":{"user_id":"U-server-77","player_id":"P-4242","user_name":"","data":"","restore_key":"RK-secret-5"}})";
// The game joins the server's paths to its address with "/".
constexpr const char* kIdPath = "//data/get";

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
                  "expect-inactive PopupCanvas/SafeArea/RateUsRedirectWindow\nfocus-lost\n");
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

    // The next run: the ids are kept, the flow was shown.
    dir.Write("again.txt", std::string(Acceptance::kToCoreAgain) + "seconds 2\ndump-scene " +
                               dir.File("again.json") + "\nfocus-lost\n");
    const Testing::ProgramRun again = RunGame(args + " --script " + dir.File("again.txt"));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(server.Count(kIdPath), 1u);
    EXPECT_TRUE(Acceptance::SceneObject(dir.File("again.json"), "PopupCanvas/SafeArea/RateUsRequestWindow")
                    .is_null());
    EXPECT_EQ(Acceptance::Record(save, "RateUsData").value("m_IsRated", false), true);
    EXPECT_EQ(Testing::JournalCalls(Testing::ReadServicesJournal(data), "UrlOpener", "Open").size(), 1u);
}

} // namespace
