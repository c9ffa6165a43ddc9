/*
 * Drives the CSV downloader, its storage step, the configuration reader and the csv-update command
 * against a local HTTP server and a headless app. A CSVDownloadInfo names the key, the address and
 * the storage folder; the server answers, frames of the app let the download advance, and a
 * callback or the log reports the outcome. The checks then read the app's data folder, where a
 * good reply becomes a file and a bad one has to leave the old file as it was. Downloads started
 * here make no progress by themselves, so a test has to run frames after starting one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/VorqCsvConfig/CSVConfig.h"
#include "HeadlessApp.h"
#include "HostileInput.h"
#include "LocalHttpServer.h"
#include "engine/core/Files.h"

namespace {

using Common::VorqCsvConfig::CsvAssetWriter;
using Common::VorqCsvConfig::CSVConfig;
using Common::VorqCsvConfig::CSVDownloader;
using Common::VorqCsvConfig::CSVDownloadInfo;
using Common::VorqCsvConfig::CsvDownloadProcess;
using Common::VorqCsvConfig::CSVDownloadResult;
using Testing::HttpReply;

// The two tables differ in columns and rows, so comparing a stored file with them tells whether
// the download replaced the old content or left it.
constexpr const char* kTable = "KEY,EN,RU\nhello,Hello,Privet\n";
constexpr const char* kOld = "KEY,EN\nold,Old table\n";
constexpr const char* kEmptyScene = R"({"objects":[]})";

// With the default storage, a key of Balance.csv ends up at Tables/Balance.csv under the data
// folder.
CSVDownloadInfo Info(std::string key, std::string url, std::string storage = "Tables") {
    return CSVDownloadInfo("", "", std::move(key), std::move(url), std::move(storage));
}

class CsvDownloadTest : public ::testing::Test {
protected:
    CsvDownloadTest() { app.LoadScene("Tools", kEmptyScene); }
    // A file that can't be read comes back as "(none)", which equals neither table, so a missing
    // file fails the comparison with readable text.
    std::string Stored(const std::string& relative) const {
        return Engine::Files::ReadText(app.dataDir() + "/" + relative).value_or("(none)");
    }
    // Runs UpdateStorage to its end; whether it stored, and how often onComplete ran.
    std::pair<bool, int> Update(const CSVDownloadInfo& info, int timeout = 5) {
        bool stored = false;
        int calls = 0;
        CSVDownloader::UpdateStorage(
            info, nullptr,
            [&](const CSVDownloadInfo&, bool s) {
                stored = s;
                ++calls;
            },
            timeout);
        // Gives up after 1200 frames. If the callback never ran, calls is still 0 and the callers
        // that expect exactly 1 fail instead of hanging.
        for (int i = 0; i < 60 * 20 && calls == 0; ++i) {
            app.Frames(1);
        }
        // The extra frames give a repeated onComplete the chance to show up as a count of 2.
        app.Frames(2);
        return {stored, calls};
    }

    // Members are destroyed in reverse order, so the app goes down first while the server it may
    // still be talking to exists. Swapping the two would reverse that.
    Testing::LocalHttpServer server;
    Testing::HeadlessApp app;
};

TEST_F(CsvDownloadTest, ADownloadedTableIsStoredUnderItsKey) {
    server.Serve("/balance", HttpReply::Ok(kTable, "text/csv"));
    std::vector<int> percents;
    CSVDownloadResult seen;
    auto process = CsvDownloadProcess::Create(Info("Balance.csv", server.Url("/balance")));
    process->SetLogs(true).Download([&](const CSVDownloadResult& r) { seen = r; },
                                    [&](int p) { percents.push_back(p); }, nullptr);
    // Download has to return before the transfer is done; completion arrives through the frames
    // run below.
    EXPECT_FALSE(process->DownloadComplete());
    for (int i = 0; i < 600 && !process->DownloadComplete(); ++i) {
        app.Frames(1);
    }
    ASSERT_TRUE(process->DownloadComplete());
    EXPECT_FALSE(seen.DownloadError);
    EXPECT_EQ(seen.Text, kTable);
    // Stops the test here on an empty list, because back() on an empty vector is undefined.
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(app.log().Contains("CsvDownloadProcess >>> Начата загрузка [Balance.csv]"));
    EXPECT_TRUE(app.log().Contains("CsvDownloadProcess >>> Загрузка завершена [Balance.csv]"));

    // The process above only handed its text to a callback. This second download goes through
    // UpdateStorage, which also writes the file.
    const auto [stored, calls] = Update(Info("Balance.csv", server.Url("/balance")));
    EXPECT_TRUE(stored);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Stored("Tables/Balance.csv"), kTable);
    // An empty storage path is the data folder itself.
    EXPECT_TRUE(Update(Info("Top.csv", server.Url("/balance"), "")).first);
    EXPECT_EQ(Stored("Top.csv"), kTable);
}

TEST_F(CsvDownloadTest, ABadReplyOrABadPathKeepsTheStoredTable) {
    // Serves as the target of the link below and has to be still empty at the end, which shows
    // that no case wrote through the link.
    Testing::TempDir outside("digsite-outside");
    std::filesystem::create_directories(app.dataDir() + "/Tables");
    // "Linked" reads like an ordinary relative folder, so its text alone doesn't reveal that it
    // leads out of the data folder.
    std::filesystem::create_symlink(outside.path(), app.dataDir() + "/Linked");
    server.Serve("/hang", HttpReply::Hang());
    server.Serve("/500", HttpReply::Status(500, "KEY,EN\nerror,Server error page\n"));
    // The length is given because the first byte is zero: built from the bare literal the string
    // would be empty, and this would repeat the blank case.
    server.Serve("/garbage", HttpReply::Ok(std::string("\x00\xff\xfe garbage\x01", 12), "text/csv"));
    server.Serve("/blank", HttpReply::Ok("", "text/csv"));
    server.Serve("/spaces", HttpReply::Ok(" \r\n\t\n", "text/csv"));
    server.Serve("/huge", HttpReply::Ok(std::string(size_t{16} << 20, 'a'), "text/csv"));
    server.Serve("/dropped", HttpReply::Drop());
    server.Serve("/cut", HttpReply::CutShort(kTable, 20));
    server.Serve("/ok", HttpReply::Ok(kTable, "text/csv"));
    // A requests value of 0 means the item is turned down without the server being contacted, as
    // for a bad key or storage path. The linked folder has 1, since it is refused only after the
    // table was fetched. The "refused" case has 0 because it addresses another port.
    struct Case {
        const char* name;
        CSVDownloadInfo info;
        const char* line;
        size_t requests;
    } cases[] = {
        {"timeout", Info("Balance.csv", server.Url("/hang")), "ConnectionError: Operation timed out", 1},
        {"500", Info("Balance.csv", server.Url("/500")), "ProtocolError: HTTP/1.1 500 Internal Server Error",
         1},
        {"garbage", Info("Balance.csv", server.Url("/garbage")), "not UTF-8 text", 1},
        {"empty", Info("Balance.csv", server.Url("/blank")), "the reply is empty", 1},
        {"blank", Info("Balance.csv", server.Url("/spaces")), "the reply is empty", 1},
        {"16 MiB", Info("Balance.csv", server.Url("/huge")), "DataProcessingError: the reply is larger than",
         1},
        {"dropped", Info("Balance.csv", server.Url("/dropped")), "ConnectionError: transfer closed", 1},
        {"cut off mid-transfer", Info("Balance.csv", server.Url("/cut")), "ConnectionError: transfer closed",
         1},
        {"refused", Info("Balance.csv", "http://127.0.0.1:1/x"), "ConnectionError: ", 0},
        {"no scheme", Info("Balance.csv", "tables/balance"), "not an http or https URL", 0},
        {"name ../../x", Info("../../x", server.Url("/ok")), "the key '../../x' is not one file name", 0},
        {"name a/b", Info("a/b", server.Url("/ok")), "is not one file name", 0},
        {"storage ../x", Info("Balance.csv", server.Url("/ok"), "../x"), "the storage path '../x' leaves", 0},
        {"storage /tmp", Info("Balance.csv", server.Url("/ok"), "/tmp"), "the storage path '/tmp' leaves", 0},
        {"storage link", Info("Balance.csv", server.Url("/ok"), "Linked"), "is not inside the data folder",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so a case that wrongly overwrites the table can't spoil the
        // ones after it.
        ASSERT_TRUE(Engine::Files::WriteAtomic(app.dataDir() + "/Tables/Balance.csv", kOld));
        // The server's request list keeps growing through the loop, so each case is judged by the
        // difference.
        const size_t before = server.Requests().size();
        // Several cases expect the same message; without clearing, the line from an earlier case
        // would satisfy a later one.
        app.log().Clear();
        // The shorter timeout keeps the hanging reply from holding up the test.
        const auto [stored, calls] = Update(c.info, 1);
        EXPECT_FALSE(stored);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(app.log().Contains(c.line, Engine::LogType::Error));
        EXPECT_EQ(Stored("Tables/Balance.csv"), kOld);
        EXPECT_EQ(server.Requests().size() - before, c.requests);
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

TEST_F(CsvDownloadTest, AnItemWithoutKeyOrAddressDownloadsNothing) {
    // Shared by both downloads, so a callback from either one is noticed.
    int calls = 0;
    CsvDownloadProcess::Create(Info("", "http://127.0.0.1:1/x"))
        ->Download([&](const CSVDownloadResult&) { ++calls; }, nullptr, nullptr);
    CsvDownloadProcess::Create(Info("Balance.csv", ""))
        ->Download([&](const CSVDownloadResult&) { ++calls; }, nullptr, nullptr);
    app.Frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(app.log().Contains("CsvDownloadProcess >>> Пустой ключ", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("CsvDownloadProcess >>> Не указана ссылка в [Balance.csv]",
                                   Engine::LogType::Error));
    // RewriteAsset reports false even though the key is set and the table is readable; the file in
    // the data folder is written by UpdateStorage.
    EXPECT_FALSE(CsvAssetWriter::RewriteAsset(Info("Balance.csv", "x"), kTable));
}

TEST_F(CsvDownloadTest, UpdatingEveryItemReportsEachOnce) {
    server.Serve("/a", HttpReply::Ok(kTable, "text/csv"));
    server.Serve("/b", HttpReply::Status(404));
    // The raw string is interrupted twice to splice in addresses that are known only once the
    // server runs.
    const auto config = CSVConfig::Parse(R"({"m_Items":[
        {"m_Key":"A.csv","m_DownloadUrl":")" +
                                             server.Url("/a") + R"(","m_StoragePath":"T"},
        {"m_Key":"B.csv","m_DownloadUrl":")" +
                                             server.Url("/b") + R"(","m_StoragePath":"T"}]})",
                                         "test");
    // The pointer is used right below, so a failed parse has to end the test here.
    ASSERT_TRUE(config);
    ASSERT_NE(config->GetItem("B.csv"), nullptr);
    EXPECT_EQ(config->GetItem("C.csv"), nullptr);
    std::vector<std::string> done;
    CSVDownloader::UpdateAllAssets(config->Items(),
                                   [&](const CSVDownloadInfo& info) { done.push_back(info.Key()); });
    // Both lines are expected before this test runs a frame, so the second one doesn't tell that
    // the replies have arrived.
    EXPECT_TRUE(app.log().Contains("CSVDownloader >>> Начата загрузка"));
    EXPECT_TRUE(app.log().Contains("CSVDownloader >>> Загрузка завершена"));
    // B.csv gets a 404 and still has to be reported, otherwise the list stays at one entry and the
    // loop runs out.
    for (int i = 0; i < 600 && done.size() < 2; ++i) {
        app.Frames(1);
    }
    // The downloads may finish in either order, so the keys are sorted before comparing.
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<std::string>{"A.csv", "B.csv"}));
    // UpdateAsset keeps nothing.
    EXPECT_FALSE(Engine::Files::Exists(app.dataDir() + "/T/A.csv"));
}

TEST_F(CsvDownloadTest, TheShippedConfigurationHasNoItems) {
    const auto config = CSVConfig::LoadInstance();
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->Items().empty());
}

TEST_F(CsvDownloadTest, AConfigurationThatDoesNotReadIsRefused) {
    Testing::TempDir dir;
    auto texts =
        Testing::Hostile::ForJson(R"({"m_Items":[{"m_Key":"A.csv","m_DownloadUrl":"http://x/a"}]})", 11);
    // The brackets are balanced, so the depth is what sets this text apart from a plain nested
    // list.
    texts.push_back({"2000 levels", std::string(2000, '[') + std::string(2000, ']')});
    texts.push_back({"items not a list", R"({"m_Items":{"m_Key":"A.csv"}})"});
    for (const auto& text : texts) {
        SCOPED_TRACE(text.name);
        dir.Write("config.json", text.bytes);
        app.log().Clear();
        // Whatever does not read as a configuration says so in the log.
        if (!CSVConfig::LoadFile(dir.File("config.json"))) {
            // An altered text may still read as a configuration, so the log is checked just for
            // those that were refused.
            EXPECT_TRUE(app.log().Contains("CSVConfig >>> ", Engine::LogType::Error));
        }
    }
    Testing::Hostile::Watchdog watchdog("reading a CSV configuration");
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        // A new folder for each place, so what one leaves at config.json can't get in the way of
        // the next.
        Testing::TempDir where;
        place.make(where.File("config.json"));
        EXPECT_FALSE(CSVConfig::LoadFile(where.File("config.json")));
    }
    // Repeats the deep nesting on its own to check the exact reason, where the loop above accepts
    // any configuration error.
    dir.Write("deep.json", std::string(2000, '[') + std::string(2000, ']'));
    app.log().Clear();
    EXPECT_FALSE(CSVConfig::LoadFile(dir.File("deep.json")));
    EXPECT_TRUE(app.log().Contains("nested too deep to be a configuration"));
}

TEST_F(CsvDownloadTest, TheScriptCommandStoresATableAndKeepsItOnAFailure) {
    Testing::TempDir dir;
    server.Serve("/a", HttpReply::Ok(kTable, "text/csv"));
    // The second item has an empty key. It plays no part when A.csv is named, but counts when the
    // whole file is updated.
    dir.Write("config.json", R"({"m_Items":[{"m_Key":"A.csv","m_DownloadUrl":")" + server.Url("/a") +
                                 R"(","m_StoragePath":"Tables"},{"m_Key":"","m_DownloadUrl":"x"}]})");
    // An empty answer from the command means success.
    EXPECT_EQ(app.Command("csv-update " + dir.File("config.json") + " A.csv"), "");
    EXPECT_EQ(Stored("Tables/A.csv"), kTable);
    // Serving the same path again replaces its reply, so the stored table now faces a failed
    // download.
    server.Serve("/a", HttpReply::Status(404));
    EXPECT_EQ(app.Command("csv-update " + dir.File("config.json") + " A.csv"),
              "csv-update: not stored: A.csv (see the log)");
    EXPECT_EQ(Stored("Tables/A.csv"), kTable);
    // Each item: the keyless one is refused before anything runs.
    EXPECT_NE(app.Command("csv-update " + dir.File("config.json")).find("not stored: (no key), A.csv"),
              std::string::npos);
    EXPECT_EQ(app.Command("csv-update " + dir.File("config.json") + " B.csv"), "csv-update: no item 'B.csv'");
    EXPECT_NE(app.Command("csv-update " + dir.File("missing.json")), "");
    EXPECT_NE(app.Command("csv-update"), "");
}

} // namespace
