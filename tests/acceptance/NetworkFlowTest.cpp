// The real program and the network: its options for the outside services and the reachability, the
// no-internet window as a player meets it, and the CSV download tool against an outside HTTP peer.
#include <gtest/gtest.h>

#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include "FlowSupport.h"
#include "PythonPeer.h"
#include "ScreenCheck.h"
#include "TempDir.h"

namespace {

// The program runs three times. A bad option value and a bad script argument must both end it with
// status 2, while a bad address inside the network file must not stop it.
TEST(NetworkFlowTest, TheNetworkOptionsAreCheckedAndTakeEffect) {
    Testing::TempDir dir("digsite-network");
    const Testing::ProgramRun bad = Acceptance::RunGame("--headless --reachability 3");
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("--reachability needs 0, 1 or 2"), std::string::npos) << bad.output;

    // One address with a wrong scheme sits beside a valid one, so the log has to name the first
    // and stay silent about the second.
    dir.Write("net.json",
              R"({"game_server_url":"ftp://127.0.0.1/x","content_server_url":"http://127.0.0.1:1"})");
    dir.Write("run.txt", "frames 2\nset-reachability 0\nframes 1\n");
    const Testing::ProgramRun run =
        Acceptance::RunGame("--headless --data-dir " + dir.File("data") + " --network " +
                            dir.File("net.json") + " --reachability 2 --script " + dir.File("run.txt"));
    EXPECT_EQ(run.status, 0) << run.output;
    // An unreadable log becomes an empty string. The search for the message then fails, which
    // matters because the absence check after it would pass on an empty log.
    const std::string log = Engine::Files::ReadText(dir.File("data/log.txt")).value_or("");
    EXPECT_NE(log.find(R"("game_server_url" 'ftp://127.0.0.1/x' is not an http or https address)"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("content_server_url"), std::string::npos) << log;

    // The script command keeps the same 0 to 2 range as the option, so 5 is refused with the usage
    // status.
    dir.Write("bad.txt", "set-reachability 5\n");
    const Testing::ProgramRun usage =
        Acceptance::RunGame("--headless --data-dir " + dir.File("data") + " --script " + dir.File("bad.txt"));
    EXPECT_EQ(usage.status, 2) << usage.output;
}

// The window in the test scene: on the screen, its texts readable, the button's caption inside it.
void CheckWindow(const std::string& dumpFile, const std::string& shotFile, int w, int h,
                 const std::string& caption) {
    // The helper runs for two screen sizes, and this suffix tells their failure messages apart.
    const std::string at = " at " + std::to_string(w) + "x" + std::to_string(h);
    const ScreenCheck::Dump dump(dumpFile);
    const ScreenCheck::Picture picture(shotFile);
    // Rects from the dump are used as pixel areas of the picture, so both must have the same size.
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(picture.width(), w) << at;
    const ScreenCheck::Box screen{0, 0, static_cast<double>(w), static_cast<double>(h)};
    const auto* window = dump.Find("Canvas/Root/NoInternetWindow");
    ASSERT_NE(window, nullptr) << at;
    EXPECT_TRUE(window->rect.Within(screen)) << ScreenCheck::Describe(window->rect) << at;
    const auto* button = dump.Find("Canvas/Root/NoInternetWindow/Button");
    const auto* label = dump.Find("Canvas/Root/NoInternetWindow/Button/Label");
    ASSERT_TRUE(button && label) << at;
    EXPECT_EQ(label->text, caption) << at;
    EXPECT_TRUE(label->rect.Within(button->rect)) << at;
    EXPECT_TRUE(button->rect.Within(window->rect)) << at;
    // The scene behind the window is dimmed by the shared background: the test scene's blue backdrop
    // (0.3, 0.42, 0.55) under a black shade of alpha 0.7.
    const ScreenCheck::Box left{0, 0, window->rect.x, static_cast<double>(h)};
    // Alpha 0.7 leaves 0.3 of the backdrop, about (23, 32, 42) in 0 to 255 values. Undimmed it
    // would be about (77, 107, 140), far outside the tolerance of 12.
    const double dimmed[3] = {0.3 * 0.3 * 255, 0.42 * 0.3 * 255, 0.55 * 0.3 * 255};
    EXPECT_GT(picture.CountNear(left, dimmed, 12), left.w * left.h * 0.9) << "the scene is not dimmed" << at;
    const auto texts = ScreenCheck::TextContrasts(dump, picture, "Canvas/Root/NoInternetWindow");
    // The count is checked first because the loop below would pass silently on an empty list.
    EXPECT_EQ(texts.size(), 3u) << at;
    for (const auto& t : texts) {
        EXPECT_GE(t.range, 45) << t.path << " '" << t.text << "' can't be read" << at;
    }
}

TEST(NetworkFlowTest, TheNoInternetWindowRetriesOrOnlyCloses) {
    Testing::TempDir dir("digsite-nointernet");
    // The window comes up once the scene has started, as the game would show it.
    const std::string script = "wait-log \"postInit stage: Unorderable\" 5\n"
                               "no-internet-window retry\n"
                               "seconds 1\n"
                               "screenshot " +
                               dir.File("retry.png") +
                               "\n"
                               "dump-ui " +
                               dir.File("retry.json") +
                               "\n"
                               "click Canvas/Root/NoInternetWindow/Button\n"
                               "wait-log \"NoInternetController: retry pressed\" 2\n"
                               "seconds 1\n"
                               "expect-inactive Canvas/Root/NoInternetWindow\n"
                               "resize 1280 720\n"
                               "no-internet-window ok\n"
                               "seconds 1\n"
                               "screenshot " +
                               dir.File("ok.png") +
                               "\n"
                               "dump-ui " +
                               dir.File("ok.json") +
                               "\n"
                               "click Canvas/Root/NoInternetWindow/Button\n"
                               "seconds 1\n"
                               "expect-inactive Canvas/Root/NoInternetWindow\n";
    // The order matters: each screenshot and dump is taken a second after its window is asked for
    // and before the click that closes it. The resize falls between the two windows.
    dir.Write("run.txt", script);
    const Testing::ProgramRun run =
        Acceptance::RunGame("--headless --data-dir " + dir.File("data") +
                            " --scene NoInternetTestScene --script " + dir.File("run.txt"));
    // The checks below read files that the script writes on its way, so they make sense only after
    // a run that ended well.
    ASSERT_EQ(run.status, 0) << run.output;
    CheckWindow(dir.File("retry.json"), dir.File("retry.png"), 1920, 1080, "Retry");
    CheckWindow(dir.File("ok.json"), dir.File("ok.png"), 1280, 720, "OK");
    const std::string log = Engine::Files::ReadText(dir.File("data/log.txt")).value_or("");
    // The ok window's button only closed it.
    size_t presses = 0;
    // Searching again from one character past each hit counts every occurrence. The retry click
    // accounts for one, so a second would mean that the ok click was logged as a retry too.
    for (size_t at = log.find("retry pressed"); at != std::string::npos;
         at = log.find("retry pressed", at + 1)) {
        ++presses;
    }
    EXPECT_EQ(presses, 1u);
}

// Both runs share one data folder, so the second starts with the table that the first one stored.
TEST(NetworkFlowTest, CsvUpdateStoresATableFromAPeerAndKeepsItOnA404) {
    Testing::TempDir dir("digsite-csv");
    const std::string table = "KEY,EN,RU\nhello,Hello,Privet\nbye,Goodbye,Poka\n";
    dir.Write("served/tables/Balance.csv", table);
    Testing::PythonPeer peer(dir.File("served"), dir.File("peer.log"));
    ASSERT_GT(peer.port(), 0);
    const std::string base = peer.url() + "/tables/";
    // Missing.csv is never written to the served folder, so it stands for an item that has no
    // stored table to fall back on.
    dir.Write("config.json", R"({"m_Items":[
        {"m_Key":"Balance.csv","m_DownloadUrl":")" +
                                 base + R"(Balance.csv","m_StoragePath":"Tables"},
        {"m_Key":"Missing.csv","m_DownloadUrl":")" +
                                 base + R"(Missing.csv","m_StoragePath":"Tables"}]})");
    // Each call overwrites run.txt, which works because a run has ended before the next begins.
    const auto run = [&](const std::string& line) {
        dir.Write("run.txt", line + "\n");
        return Acceptance::RunGame("--headless --data-dir " + dir.File("data") + " --script " +
                                   dir.File("run.txt"));
    };
    // Naming Balance.csv limits the update to that item, so the absent Missing.csv can't spoil the
    // status. The later call names no item and covers both.
    const Testing::ProgramRun stored = run("csv-update " + dir.File("config.json") + " Balance.csv");
    ASSERT_EQ(stored.status, 0) << stored.output;
    EXPECT_EQ(Engine::Files::ReadText(dir.File("data/Tables/Balance.csv")).value_or(""), table);

    // The peer's table goes away: the download is a 404, and the stored table stays as it was.
    ASSERT_TRUE(Engine::Files::Remove(dir.File("served/tables/Balance.csv")));
    const Testing::ProgramRun kept = run("csv-update " + dir.File("config.json"));
    // Status 1 marks a download that failed, as opposed to the 2 given for wrong usage.
    EXPECT_EQ(kept.status, 1) << kept.output;
    EXPECT_NE(kept.output.find("not stored: Balance.csv, Missing.csv"), std::string::npos) << kept.output;
    EXPECT_EQ(Engine::Files::ReadText(dir.File("data/Tables/Balance.csv")).value_or(""), table);
    // A failed first download must not leave a file behind, not even an empty one.
    EXPECT_FALSE(Engine::Files::Exists(dir.File("data/Tables/Missing.csv")));
    const std::string log = Engine::Files::ReadText(dir.File("data/log.txt")).value_or("");
    // The version and the wording after the error name come from the peer's reply, so a different
    // HTTP server would need a different expected text.
    EXPECT_NE(
        log.find(
            "CSVDownloader >>> [Balance.csv] is kept as it was: ProtocolError: HTTP/1.0 404 File not found"),
        std::string::npos)
        << log;
    // The peer has to live through the second run as well, since a stopped one would give a
    // connection error in place of the 404.
    peer.Stop();
}

} // namespace
