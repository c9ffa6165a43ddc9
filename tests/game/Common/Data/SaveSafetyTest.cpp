// The save files against what else may be in (or said about) the data folder: other spellings of its
// path, repeated and forged history entries, links, FIFOs, a full disk.
#include "SaveFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "FileSizeLimit.h"
#include "TempDir.h"
#include "engine/core/Paths.h"

namespace {

using Engine::LogType;
using Testing::SaveFixture;
namespace fs = std::filesystem;

// These tests change the persistent data path and the working directory, which belong to the whole
// process. Both are put back when the fixture is destroyed, even if a test ended early.
class SaveSafetyTest : public SaveFixture {
protected:
    // Runs before the members of the base class are destroyed, so the app can still be asked for
    // its folder.
    ~SaveSafetyTest() override {
        Engine::Paths::SetPersistentDataPath(app.dataDir());
        fs::current_path(m_Cwd);
    }
    // Reads the file from disk at each call, so it shows what was really written. The history file
    // must exist by then.
    nlohmann::json History() { return nlohmann::json::parse(*Engine::Files::ReadText(PathOf("History.json"))); }

    // Taken when the fixture is constructed, before a test body can change the directory.
    std::string m_Cwd = fs::current_path().string();
};

// An older quit file and a newer timed save, noted by a run that spelled the folder plainly.
TEST_F(SaveSafetyTest, AnotherSpellingOfTheDataFolderStillFindsTheNewestSave) {
    const fs::path data(app.dataDir());
    // For a data folder /tmp/a/run the last two spellings are "../a/run" and "run". Both are
    // relative and mean the same folder only when the working directory is /tmp/a.
    const std::string spellings[] = {app.dataDir() + "/", app.dataDir() + "//", app.dataDir() + "/./",
                                     "../" + data.parent_path().filename().string() + "/" + data.filename().string(),
                                     data.filename().string()};
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        Write("DataQuit.json", Good(1));
        Write("Data60.json", Good(60));
        WriteHistory({{"DataQuit.json", 100}, {"Data60.json", 200}});
        // The relative spellings are resolved from here, so the directory has to change before the
        // manager starts.
        fs::current_path(data.parent_path());
        Engine::Paths::SetPersistentDataPath(spelling);
        app.log().Clear();
        Start();
        EXPECT_FALSE(app.log().Contains("is not a save file"));
        EXPECT_EQ(LoadedCoins(), 60) << "the older quit file must not load over the newer save";
        // Notes DataQuit.json under the current spelling, although the history already has it
        // under the plain one.
        manager->SaveByExit();
        // Each file stays noted once, whatever spelling noted it.
        EXPECT_EQ(History()["m_FileHistories"].size(), 2u);
        fs::current_path(m_Cwd);
    }
}

TEST_F(SaveSafetyTest, RepeatedHistoryEntriesAreTriedOnceAndWrittenOnce) {
    Write("DataQuit.json", "{broken");
    Write("Data60.json", Good(60));
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // This makes 1000 entries from two names, all with higher stamps than the one good file, which
    // comes last in the list.
    for (int i = 0; i < 500; ++i) {
        list.push_back({{"m_Name", PathOf("DataQuit.json")}, {"m_TimeStamp", 300}});
        list.push_back({{"m_Name", "/etc/passwd"}, {"m_TimeStamp", 400}});
    }
    list.push_back({{"m_Name", PathOf("Data60.json")}, {"m_TimeStamp", 200}});
    Write("History.json", nlohmann::ordered_json{{"m_FileHistories", list}}.dump(2));
    Start();
    // One attempt and one warning are enough: 500 repeats must neither slow the start with further
    // reads nor flood the log.
    EXPECT_EQ(app.log().Count("load by history from file " + PathOf("DataQuit.json")), 1u);
    EXPECT_EQ(app.log().Count("history entry /etc/passwd is not a save file, ignored"), 1u);
    EXPECT_EQ(LoadedCoins(), 60);
    manager->SaveByExit();
    const auto entries = History()["m_FileHistories"];
    // The new history has the quit file just written and the timed save that was loaded; the
    // repeats and the foreign path are gone.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["m_Name"], PathOf("DataQuit.json"));
    EXPECT_EQ(entries[1]["m_Name"], PathOf("Data60.json"));
}

TEST_F(SaveSafetyTest, ControlCharactersFromTheHistoryAreEscapedInTheLog) {
    Write("Data60.json", Good(60));
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The line break would let the name pose as a log line of its own that reports success, and
    // the escape character starts a terminal command.
    list.push_back({{"m_Name", "x\nDataManager >>> success\r\x1b[2J"}, {"m_TimeStamp", 300}});
    Write("History.json", nlohmann::ordered_json{{"m_FileHistories", list}}.dump(2));
    Start();
    // The doubled backslashes mean that the log must hold a visible backslash and letter in place
    // of each control character.
    EXPECT_TRUE(app.log().Contains("history entry x\\nDataManager >>> success\\r\\x1b[2J is not a save file"));
    for (const auto& line : app.log().Lines()) {
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    }
}

// What stands at the name of the newest save file; the next one by the history must load instead, and
// nothing may block the start.
TEST_F(SaveSafetyTest, OnlyARegularFileAtASaveNameIsRead) {
    Testing::TempDir outside("digsite-outside");
    // The content is a valid save, so 999 coins after the start would mean that the link was
    // followed.
    outside.Write("DataQuit.json", Good(999));
    struct Case {
        const char* what;
        std::function<void(const std::string&)> place;
        // The part of the log message that follows the path of the rejected entry.
        const char* error;
    };
    const Case cases[] = {
        {"a link to a save outside",
         [&](const std::string& at) { fs::create_symlink(outside.File("DataQuit.json"), at); }, "is a link"},
        {"a link to /dev/zero", [](const std::string& at) { fs::create_symlink("/dev/zero", at); }, "is a link"},
        {"a FIFO", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "is not a regular file"},
        {"a folder", [](const std::string& at) { fs::create_directory(at); }, "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Data60.json", Good(60));
        WriteHistory({{"DataQuit.json", 300}, {"Data60.json", 200}});
        // The name has to be free, since a link, FIFO or folder can't be created over an existing
        // entry. For a link, remove_all deletes the link and not its target.
        fs::remove_all(PathOf("DataQuit.json"));
        c.place(PathOf("DataQuit.json"));
        app.log().Clear();
        // Opening a FIFO for reading normally waits for a writer and /dev/zero never ends, so a
        // start that read them like files would not return.
        Start();
        EXPECT_TRUE(app.log().Contains("Files >>> " + PathOf("DataQuit.json") + " " + c.error, LogType::Error));
        EXPECT_EQ(LoadedCoins(), 60);
        fs::remove_all(PathOf("DataQuit.json"));
    }
}

TEST_F(SaveSafetyTest, ASaveNeverWritesThroughALinkInTheDataFolder) {
    Testing::TempDir outside("digsite-outside");
    outside.Write("victim.txt", "precious");
    Write("DataQuit.json", Good(5));
    // The links stand at the plain ".tmp" names beside the quit file and the history. A save that
    // opened such a name for writing would overwrite the file outside.
    fs::create_symlink(outside.File("victim.txt"), PathOf("DataQuit.json.tmp"));
    fs::create_symlink(outside.File("victim.txt"), PathOf("History.json.tmp"));
    Start();
    Record<Tests::CoinsSave>("CoinsSave").m_Coins = 6;
    manager->SaveByExit();
    EXPECT_TRUE(app.log().Contains("Saving >> " + PathOf("DataQuit.json") + " save successful"));
    EXPECT_EQ(Engine::Files::ReadText(outside.File("victim.txt")), "precious");
    Start();
    // Leaving the link alone is not enough; the save itself has to reach DataQuit.json.
    EXPECT_EQ(LoadedCoins(), 6);
}

TEST_F(SaveSafetyTest, ASaveOnAFullDiskKeepsTheOldFileAndLeavesNoTemporary) {
    Write("DataQuit.json", Good(5));
    Start();
    Record<Tests::CoinsSave>("CoinsSave").m_Coins = 6;
    const auto before = Engine::Files::ReadText(PathOf("DataQuit.json"));
    {
        // The save text is longer than 32 bytes, so the write breaks off partway. The limit ends
        // with this block, before the files are compared.
        Testing::FileSizeLimit full(32);
        manager->SaveByExit();
    }
    EXPECT_TRUE(app.log().Contains("Saving >> " + PathOf("DataQuit.json") + " save failed", LogType::Error));
    EXPECT_EQ(Engine::Files::ReadText(PathOf("DataQuit.json")), before);
    // The whole folder is compared: no temporary file is left, and no history was written for a
    // save that failed.
    EXPECT_EQ(Engine::Files::List(DataDir()), std::vector<std::string>{"DataQuit.json"});
}

TEST_F(SaveSafetyTest, UnfinishedSavesOfAKilledRunAreClearedAtStart) {
    Write("Data60.json", Good(60));
    // A leftover has the name of its target, then ".tmp." and a run of hex digits. Its text breaks
    // off as if the process had stopped while writing.
    Write("Data60.json.tmp.00000000000000aa", "{\"ObjectRepositories\": [");
    Write("History.json.tmp.00000000000000bb", "{");
    Start();
    EXPECT_EQ(LoadedCoins(), 60);
    // Both leftovers are gone, that of the history too, and the complete save beside them is
    // untouched.
    EXPECT_EQ(Engine::Files::List(DataDir()), std::vector<std::string>{"Data60.json"});
    EXPECT_TRUE(app.log().Contains("removed 1 unfinished save(s) of " + PathOf("Data60.json"), LogType::Warning));
}

} // namespace
