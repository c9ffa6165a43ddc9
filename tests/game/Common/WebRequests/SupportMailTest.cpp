// The player's ids and the game server's id and mailbox requests, against a local server; the mailbox's
// letters and window.
#include <gtest/gtest.h>

#include "Common/EventManager/EventManager.h"
#include "Common/SupportMail/SupportController.h"
#include "Common/SupportMail/SupportMailController.h"
#include "Common/SupportMail/SupportMailWindow.h"
#include "Common/SupportMail/UserIdController.h"
#include "HeadlessApp.h"
#include "LocalHttpServer.h"
#include "ServicesJournal.h"
#include "TempDir.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/net/NetworkSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Common::SupportMail::PlayerIdController;
using Common::SupportMail::PlayerRemoteDataMessage;
using Common::SupportMail::SupportMailController;
using Common::SupportMail::SupportMailWindow;
using Common::SupportMail::UserIdController;
using Common::SupportMail::UserNode;
using Testing::HttpReply;

constexpr const char* kGoodReply =
    R"({"status":"ok","error":"","data":{"user_id":"U9-server","player_id":"P7-server","user_name":"","data":"","restore_key":"RK-secret-1"}})";
// The game joins the path to the server's address with "/" (so "//data/get" on the wire).
constexpr const char* kIdPath = "//data/get";
constexpr const char* kMailPath = "//mail";

class SupportMailTest : public ::testing::Test {
protected:
    SupportMailTest() {
        app.LoadScene("Meta", R"({"objects":[]})");
        dir.Write("net.json", R"({"game_server_url":")" + server.Url("") + R"("})");
        Engine::Net::NetworkSettings::UseFile(dir.File("net.json"));
        // m_TimeOfQuery is static and outlives a fixture; without the reset a query in one test
        // could hold back the query of the next for a minute.
        SupportMailController::m_TimeOfQuery.reset();
        controller = Engine::Object::Create("SupportMailController")->AddComponent<SupportMailController>();
        controller->m_UserIdController = &userIds;
        controller->m_PlayerIdController = &playerIds;
    }
    // The destructor body runs before the members go, so the settings let go of net.json while dir
    // still exists.
    ~SupportMailTest() override { Engine::Net::NetworkSettings::UseFile(""); }

    // Runs frames one at a time and looks at done before each. Sixty frames stand for a second, so
    // the default is at most 600 frames. The condition is asked once more at the end, so it must
    // bear repeated calls, and false means that the frames ran out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            app.Frames(1);
        }
        return done();
    }

    // Declared before app, and members are destroyed in reverse order, so the server outlives the
    // app that talks to it.
    Testing::LocalHttpServer server;
    Testing::HeadlessApp app;
    Testing::TempDir dir;
    UserIdController userIds;
    PlayerIdController playerIds;
    SupportMailController* controller = nullptr;
};

TEST_F(SupportMailTest, AStartWithoutPlayerIdAsksOnceAndTakesBothIdsWithoutLoggingThem) {
    server.Serve(kIdPath, HttpReply::Ok(kGoodReply));
    const std::string device = Engine::DeviceInfo::UniqueId();
    controller->Init();
    EXPECT_TRUE(app.log().Contains("Try get new keys"));
    ASSERT_TRUE(RunUntil([&] { return app.log().Contains("Download complete:"); }));
    const auto seen = server.Requests(kIdPath);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[0].body, R"({"user_id":")" + device + R"(","user_name":""})");
    EXPECT_TRUE(app.log().Contains("Download complete: True"));
    EXPECT_EQ(Engine::Prefs::GetString("player_id"), "P7-server");
    EXPECT_EQ(Engine::Prefs::GetString("user_id"), "U9-server");
    EXPECT_EQ(userIds.GetUserId(), "U9-server");
    // The log shows the first four characters of the id and then four stars, here "U9-s****" for
    // "U9-server".
    EXPECT_TRUE(app.log().Contains("USER PROFILE LOG: Set user id: U9-s****;"));
    for (const std::string& secret :
         {device, std::string("U9-server"), std::string("P7-server"), std::string("RK-secret-1")}) {
        EXPECT_FALSE(app.log().Contains(secret)) << secret;
    }
    // The next start of the scene has a player id: nothing is sent.
    SupportMailController::m_TimeOfQuery.reset();
    // With the time of the last query cleared, the stored player id is what holds the request
    // back.
    controller->Init();
    app.Frames(30);
    EXPECT_EQ(server.Count(kIdPath), 1u);
}

// A reply can fail in two stages. Late, refused by status or unreadable as the record, it ends as
// "Download complete: False". Once read, its content is checked, and a refusal logs an error
// besides "Download complete: True". In both stages the callback gets false and no id changes, not
// even when one of the two in the reply was acceptable.
TEST_F(SupportMailTest, AnIdReplyThatIsLateFailedOrNotSoundLeavesTheIds) {
    struct Case {
        const char* name;
        HttpReply reply;
        const char* complete;
        const char* error; // the refusal, "" for a failed request
    };
    // One character over the accepted 128.
    const std::string longId(129, 'a');
    const std::vector<Case> cases = {
        {"late", HttpReply::Delayed(1.5, HttpReply::Ok(kGoodReply)), "Download complete: False", ""},
        {"500", HttpReply::Status(500, "oops"), "Download complete: False", ""},
        {"not JSON", HttpReply::Ok("<html>"), "Download complete: False", ""},
        {"error", HttpReply::Ok(R"({"status":"fail","error":"x","data":{"user_id":"","player_id":""}})"),
         "Download complete: True", "the reply carries the error \"x\""},
        {"no data", HttpReply::Ok(R"({"status":"ok","error":""})"), "Download complete: True",
         "the reply has no \"data\""},
        {"null reply", HttpReply::Ok("null"), "Download complete: True", "the reply is empty"},
        {"empty player id", HttpReply::Ok(R"({"error":"","data":{"user_id":"U1","player_id":""}})"),
         "Download complete: True", "\"player_id\" is empty"},
        {"long user id",
         HttpReply::Ok(R"({"error":"","data":{"user_id":")" + longId + R"(","player_id":"P1"}})"),
         "Download complete: True", "\"user_id\" is longer than 128 characters"},
        {"control character", HttpReply::Ok(R"({"error":"","data":{"user_id":"U1","player_id":"P\n1"}})"),
         "Download complete: True", "\"player_id\" holds a character that is not printable ASCII"},
        // What a hostile server may send in place of the records.
        {"id as a number", HttpReply::Ok(R"({"error":"","data":{"user_id":2147483647,"player_id":"P1"}})"),
         "Download complete: False", ""},
        {"data as text", HttpReply::Ok(R"({"error":"","data":"U1"})"), "Download complete: False", ""},
        {"error as a number", HttpReply::Ok(R"({"error":1e999,"data":{"user_id":"U1","player_id":"P1"}})"),
         "Download complete: False", ""},
        {"deep nesting",
         HttpReply::Ok(R"({"error":"","data":{"user_id":"U1","player_id":"P1","x":)" +
                       std::string(5000, '[') + std::string(5000, ']') + "}}"),
         "Download complete: False", ""},
    };
    Engine::Prefs::SetString("user_id", "U-kept");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, lines from an earlier case could satisfy the checks below.
        app.log().Clear();
        server.Serve(kIdPath, c.reply);
        int calls = 0;
        // Starts as true, so that false can have come from the callback alone.
        bool result = true;
        controller->GetNewUserKeys([&](bool ok) {
            ++calls;
            result = ok;
        });
        ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
        EXPECT_FALSE(result);
        EXPECT_TRUE(app.log().Contains(c.complete));
        if (*c.error) {
            EXPECT_TRUE(app.log().Contains(c.error, Engine::LogType::Error));
        }
        EXPECT_EQ(userIds.GetUserId(), "U-kept");
        EXPECT_EQ(playerIds.GetPlayerId(), "");
        EXPECT_FALSE(Engine::Prefs::HasKey("player_id"));
    }
}

// The two refusals differ for the caller: offline the callback is not called at all, while without
// a server address it is called with false. Code that waits for the callback must not count on it
// when offline.
TEST_F(SupportMailTest, OfflineOrWithoutAServerNothingIsSent) {
    ASSERT_EQ(app.Command("set-reachability 0"), "");
    int calls = 0;
    controller->GetNewUserKeys([&](bool) { ++calls; });
    controller->LoadInfoFromServer();
    app.Frames(30);
    EXPECT_TRUE(app.log().Contains("No internet"));
    EXPECT_TRUE(app.log().Contains("SupportMail >>> No internet"));
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(app.Command("set-reachability 2"), "");
    // Online without a server address: told, the callback gets false, nothing goes out.
    dir.Write("net.json", R"({"game_server_url":""})");
    Engine::Net::NetworkSettings::UseFile(dir.File("net.json"));
    SupportMailController fresh;
    bool result = true;
    fresh.GetNewUserKeys([&](bool ok) {
        ++calls;
        result = ok;
    });
    // The count is 1 with no frame run since the call, so the callback came before GetNewUserKeys
    // returned.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_TRUE(
        app.log().Contains("No game server address: nothing sent to /data/get", Engine::LogType::Warning));
    EXPECT_TRUE(server.Requests().empty());
}

// The second call comes right after the first reply and sends nothing, though its "Loading Info
// from server" line is still logged: two lines, one request. Moving the clock on by 61 seconds
// passes the minute, and the third call goes out.
TEST_F(SupportMailTest, TheMailboxIsAskedForAtMostOnceAMinute) {
    server.Serve(kMailPath, HttpReply::Ok(R"({"status":"ok","error":"","data":{"m_Letters":[]}})"));
    playerIds.SetPlayerId("P7");
    controller->LoadInfoFromServer();
    ASSERT_TRUE(RunUntil([&] { return app.log().Contains("SupportMail >>> Download complete: True"); }));
    controller->LoadInfoFromServer();
    app.Frames(30);
    const auto seen = server.Requests(kMailPath);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, R"({"player_id":"P7"})");
    EXPECT_EQ(app.log().Count("SupportMail >>> Loading Info from server"), 2u);
    ASSERT_EQ(app.Command("advance-clock 61"), "");
    controller->LoadInfoFromServer();
    EXPECT_TRUE(server.WaitForCount(kMailPath, 2, 5));
}

// m_Platform is overridden, so both rules run on one machine. On Android a set id is ignored and
// nothing is written to user_id; elsewhere it is stored and wins over the device's id.
TEST(UserIds, TheUserIdIsTheDevicesOnAndroidAndTheStoredOneElsewhere) {
    Testing::HeadlessApp app;
    const std::string device = Engine::DeviceInfo::UniqueId();
    for (const char* platform : {"Linux", "Android"}) {
        SCOPED_TRACE(platform);
        Engine::Prefs::DeleteAll();
        UserIdController ids;
        ids.m_Platform = platform;
        EXPECT_EQ(ids.GetUserId(), device);
        ids.SetUserId("someone-else");
        const bool android = std::string(platform) == "Android";
        EXPECT_EQ(ids.GetUserId(), android ? device : "someone-else");
        EXPECT_EQ(Engine::Prefs::HasKey("user_id"), !android);
    }
    PlayerIdController players;
    // An empty result is not held on to: once the preference is there, the next call finds it.
    // After SetPlayerId the id in memory wins, and a later change to the preference is not seen.
    EXPECT_EQ(players.GetPlayerId(), "");
    Engine::Prefs::SetString("player_id", "stored");
    EXPECT_EQ(players.GetPlayerId(), "stored");
    players.SetPlayerId("P1");
    Engine::Prefs::SetString("player_id", "changed under it");
    EXPECT_EQ(players.GetPlayerId(), "P1");
}

// Coins are the count of the first Gold reward, not a sum: Gold 50, Cristal 2 and Gold 9 give 50
// and not 59. Gems come from Cristal, and a letter without either gives 0.
TEST(MailboxLetters, CountCoinsAndGemsAndTravelAsText) {
    Testing::HeadlessApp app;
    PlayerRemoteDataMessage letter;
    letter.m_id = "m1";
    letter.m_RewardsCollection.m_Rewards = {{"Gold", 50}, {"Cristal", 2}, {"Gold", 9}};
    EXPECT_EQ(letter.GetCoins(), 50);
    EXPECT_EQ(letter.GetGems(), 2);
    PlayerRemoteDataMessage plain;
    plain.m_RewardsCollection.m_Rewards = {{"Wood", 3}, PlayerRemoteDataMessage::Reward{}};
    EXPECT_EQ(plain.GetCoins(), 0);
    EXPECT_EQ(plain.GetGems(), 0);
    EXPECT_EQ(plain.m_RewardsCollection.m_Rewards[1].Count(), 0);

    // The letter is stored in the node as text and read back from it. Text that is valid JSON but
    // not an object, such as "[1,2]", gives an empty result rather than an exception.
    // SetUserValues copies the ids and the restore key and leaves data alone, so "kept" stays.
    UserNode node("P", "U", "name", "RK");
    node.SetDataContainer(letter);
    const auto back = node.ParseDataContainer();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MessageID(), "m1");
    EXPECT_EQ(back->GetCoins(), 50);
    node.data = "[1,2]";
    EXPECT_FALSE(node.ParseDataContainer());
    UserNode other("P2", "U2", "n2", "RK2");
    other.data = "kept";
    other.SetUserValues(node);
    EXPECT_EQ(other.PlayerID(), "P");
    EXPECT_EQ(other.RestoreKey(), "RK");
    EXPECT_EQ(other.Data(), "kept");
}

TEST(MailboxWindow, ReadingALetterSwapsInTheNextAndTheLastHidesTheWindow) {
    Testing::HeadlessApp app;
    app.LoadScene("Meta", R"({"objects":[]})");
    Engine::Object* root = Engine::Object::Create("SupportMailWindow");
    Engine::UI::RectTransform::Ensure(*root);
    root->AddComponent<Engine::UI::CanvasGroup>();
    auto* window = root->AddComponent<SupportMailWindow>();
    auto make = [&](const char* name) { return Engine::Object::Create(name, root); };
    window->m_TitleLabel = Engine::Ref<Engine::UI::Text>(make("Title")->AddComponent<Engine::UI::Text>());
    window->m_MessageLabel = Engine::Ref<Engine::UI::Text>(make("Body")->AddComponent<Engine::UI::Text>());
    window->m_GetRewardsButton =
        Engine::Ref<Engine::UI::Button>(make("Take")->AddComponent<Engine::UI::Button>());
    window->m_CloseButton =
        Engine::Ref<Engine::UI::Button>(make("Close")->AddComponent<Engine::UI::Button>());
    window->Init();
    std::vector<PlayerRemoteDataMessage> letters(3);
    letters[0].m_Title = "read already";
    // A view count of 1 marks a letter as read, so SetValues passes over it and shows "first".
    letters[0].m_View = 1;
    letters[1].m_Title = "first";
    letters[1].m_RewardsCollection.m_Rewards = {{"Gold", 50}, {"Cristal", 2}};
    letters[2].m_Title = "second";
    std::vector<std::string> read;
    window->OnMessageRead.Connect([&](const PlayerRemoteDataMessage& m) { read.push_back(m.Title()); });
    window->Show(false, true);
    app.Seconds(1);
    window->SetValues(letters);
    EXPECT_EQ(window->m_TitleLabel->text(), "first");
    EXPECT_TRUE(app.log().Contains("gems: 2 and coins: 50"));
    // Taking the reward reports the letter as read and disables the button until the next letter
    // is in, which keeps the player from taking the same reward twice. The swap is done within the
    // following half second.
    window->m_GetRewardsButton->onClick().Invoke();
    EXPECT_TRUE(app.log().Contains("Add coins: 50"));
    EXPECT_TRUE(app.log().Contains("ADDD GEMS", Engine::LogType::Error));
    EXPECT_FALSE(window->m_GetRewardsButton->interactable());
    app.Seconds(0.5);
    EXPECT_EQ(window->m_TitleLabel->text(), "second");
    EXPECT_TRUE(window->m_GetRewardsButton->interactable());
    EXPECT_TRUE(root->activeSelf());
    // With no unread letter left the window hides itself, and GetActiveMessage gives null, so
    // callers must check it.
    window->m_GetRewardsButton->onClick().Invoke();
    app.Seconds(1);
    EXPECT_EQ(read, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(window->GetActiveMessage(), nullptr);
    EXPECT_FALSE(root->activeSelf());
}

} // namespace

namespace {

using Common::SupportMail::SupportController;
using Common::SupportMail::SupportFacts;

// Fixed values let the link be compared in full. There they appear as app version, platform,
// language, install mode, build GUID and device.
const SupportFacts kFacts{"1.4.2", "Linux", "English", "Unknown", "0123abcd", "Box 3000"};

// Escaping works on bytes, not characters: the two UTF-8 bytes C3 A9 of one letter become %C3%A9.
// A space becomes %20 and a plus in the text %2B, so the result holds no plus that could be read
// as a space.
TEST(SupportMail, EscapeURLKeepsOnlyUnreservedBytesAndNeverWritesAPlus) {
    struct Case {
        std::string text;
        std::string want;
    };
    // The string with a zero byte gets its length 2 passed, or it would end before that byte.
    const std::vector<Case> cases = {
        {"Delvora support", "Delvora%20support"},
        {"a+b", "a%2Bb"},
        {"line\nnext", "line%0Anext"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"?&=%#/:@", "%3F%26%3D%25%23%2F%3A%40"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0\x7f", 2), "%00%7F"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SupportController::EscapeURL(c.text), c.want) << c.text;
    }
}

// Ids go through the same escaping as the fixed text: "u+1 2" becomes "u%2B1%202". Lines are
// parted by %0A and the entries of a line by " | ", which is written "%20%7C%20".
TEST(SupportMail, TheLinkCarriesTheIdsAndFactsInItsExactText) {
    const std::string link = SupportController::ComposeMailLink("help@example.org", "u+1 2", "P7", kFacts);
    EXPECT_EQ(
        link,
        "mailto:help@example.org?subject=Delvora%20support&body=Describe%20a%20problem%20that%20is%20"
        "preventing%20you%20from%20playing%20or%20your%20proposal%20to%20improve%20the%20game."
        "%0AUID%3A%20u%2B1%202%20%7C%20PID%3A%20P7%0AApp%20version%3A%201.4.2%20%7C%20Platform%3A%20"
        "Linux%20%7C%20Language%3A%20English%20%7C%20InstallMode%3A%20Unknown%20%7C%20Build%20GUID%3A%20"
        "0123abcd%20%7C%20Device%3A%20Box%203000");
    EXPECT_EQ(link.find('+'), std::string::npos);
    // An empty player id: nothing between "PID: " and the line feed.
    const std::string noPlayer = SupportController::ComposeMailLink("help@example.org", "U", "", kFacts);
    EXPECT_NE(noPlayer.find("UID%3A%20U%20%7C%20PID%3A%20%0AApp"), std::string::npos);
}

// ComposeMailLink puts the address in as it stands, so characters with a meaning in a link are
// refused: a question mark would start the fields, an ampersand add one, and a percent sign start
// an escape. An empty address, spaces, line ends and bytes outside ASCII are refused too. The
// composed link is then empty, which callers must take as no link. A plus and dots are accepted.
TEST(SupportMail, AnAddressThatIsNotPlainOpensNothing) {
    for (const std::string address : {"", "help@example.org?cc=all@example.org", "a@b&body=x", "a%40b",
                                      "a b@example.org", "a@b\n", "h\xC3\xA9@example.org"}) {
        EXPECT_FALSE(SupportController::IsPlainAddress(address)) << address;
        EXPECT_EQ(SupportController::ComposeMailLink(address, "U", "P", kFacts), "") << address;
    }
    EXPECT_TRUE(SupportController::IsPlainAddress("help.desk+game@example.org"));
}

TEST(SupportMail, OneSignalOpensTheMailOnceWithTheShippedAddress) {
    Testing::HeadlessApp app;
    app.LoadScene("Core", R"({"objects":[]})");
    // In record mode the call to open a link ends up in the services journal, where it can be
    // counted.
    ASSERT_EQ(app.Command("service-set UrlOpener.json mode record"), "");
    TemplateEvents::EventManager bus;
    UserIdController users;
    PlayerIdController players;
    players.SetPlayerId("P7");
    auto* support = Engine::Object::Create("SupportController")->AddComponent<SupportController>();
    support->m_EventManager = &bus;
    support->m_UserIdController = &users;
    support->m_PlayerIdController = &players;
    support->Init();
    // A second Init must not subscribe again, or one signal would open the mail twice.
    support->Init();
    bus.TriggerEvent<Common::SupportMail::SupportRequestSignal>();
    const auto opens =
        Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "UrlOpener", "Open");
    ASSERT_EQ(opens.size(), 1u);
    const std::string url = opens[0].value("url", "");
    // rfind with position 0 matches at the start or not at all, so the link must begin with this
    // text.
    EXPECT_EQ(url.rfind("mailto:support@digsite.example.org?subject=Delvora%20support&body=", 0), 0u) << url;
    EXPECT_NE(url.find("PID%3A%20P7%0A"), std::string::npos);
    EXPECT_NE(url.find("UID%3A%20" + Engine::DeviceInfo::UniqueId() + "%20"), std::string::npos);
    // A support address that is not plain: an error line, no link.
    ASSERT_EQ(app.Command("service-set Keys.json SupportUrl help@example.org?bcc=x@example.org"), "");
    // The address is read when the signal comes, not at Init, so the change applies at once. The
    // journal still holds just the one earlier call.
    bus.TriggerEvent<Common::SupportMail::SupportRequestSignal>();
    EXPECT_EQ(Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "UrlOpener", "Open").size(),
              1u);
    EXPECT_TRUE(app.log().Contains("[SupportController]", Engine::LogType::Error));
}

} // namespace
