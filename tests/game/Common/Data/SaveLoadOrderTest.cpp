/*
 * Checks which save file a start loads and what becomes of records that are missing, repeated or
 * unknown. The files get different coin counts, so the number found after Start tells which of
 * them was read. With a history the stamps decide, and equal stamps follow the order of the list;
 * without a usable one a fixed order applies. A file that does not load is passed over as a whole
 * and the next one is tried.
 */
#include "SaveFixture.h"

#include <functional>

#include "TempDir.h"
#include "engine/core/DateTime.h"

namespace {

using Engine::LogType;
using Testing::SaveFixture;
using Testing::SaveText;

using SaveLoadOrderTest = SaveFixture;

TEST_F(SaveLoadOrderTest, TheHistoryNamesTheNewestFileAndAnUnreadableOneFallsBackToTheNext) {
    Write("Data60.json", Good(60));
    // The text starts like an object but does not parse, so the file with the higher stamp fails
    // and the one stamped 100 has its turn.
    Write("DataQuit.json", "{garbage");
    WriteHistory({{"Data60.json", 100}, {"DataQuit.json", 200}});
    Start();
    auto& log = app.log();
    const long quit = log.Find("DataManager >>> load by history from file " + PathOf("DataQuit.json"));
    const long error =
        log.Find("DataManager >>> file " + PathOf("DataQuit.json") + " empty or something wrong when read");
    const long sixty = log.Find("DataManager >>> load by history from file " + PathOf("Data60.json"));
    const long success = log.Find("DataManager >>> success");
    // Once the first position is known to be valid, the rising chain below also proves that the
    // other three messages were found.
    ASSERT_GE(quit, 0);
    EXPECT_LT(quit, error);
    EXPECT_LT(error, sixty);
    EXPECT_LT(sixty, success);
    EXPECT_EQ(LoadedCoins(), 60);
    EXPECT_EQ(coins->created, 0) << "the records read from the file replace the beans";
    // Records read from a file are new objects, so the address differs from that of the bean given
    // to the manager.
    EXPECT_NE(&Record<Tests::CoinsSave>("CoinsSave"), coins.get());
    EXPECT_FALSE(manager->GetData("Nope").IsExist());
}

TEST_F(SaveLoadOrderTest, EqualStampsAreTriedInTheHistorysOrder) {
    Write("Data600.json", Good(600));
    Write("Data60.json", Good(60));
    // Both stamps are 500 and Data600.json is listed first, so its 600 coins are expected.
    WriteHistory({{"Data600.json", 500}, {"Data60.json", 500}});
    Start();
    EXPECT_EQ(LoadedCoins(), 600);
}

// The wall clock stands still, so every save of a run has one stamp: the last file written is the one the
// next start loads, whichever it is.
TEST_F(SaveLoadOrderTest, TheLastOfSavesStampedInOneSecondIsWhatTheNextStartLoads) {
    Engine::ScopedWallClock clock(Engine::DateTime(2025, 6, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc));
    Start();
    Record<Tests::CoinsSave>("CoinsSave").m_Coins = 60;
    // This moves the app's time and triggers the timed save, while the wall clock that gives the
    // stamps stays at 12:00:00.
    app.Seconds(60);
    ASSERT_TRUE(app.log().Contains("Saving >> " + PathOf("Data60.json") + " save successful"));
    Record<Tests::CoinsSave>("CoinsSave").m_Coins = 61;
    manager->SaveByExit();
    Start();
    EXPECT_EQ(LoadedCoins(), 61) << "the quit came after the timed save";

    // And the other way round: a quit, then a timed save in the same second.
    Record<Tests::CoinsSave>("CoinsSave").m_Coins = 62;
    // The quit file is written first this time, so a rule that simply prefers one of the two file
    // names would fail one half of this test.
    manager->SaveByExit();
    Record<Tests::CoinsSave>("CoinsSave").m_Coins = 63;
    app.Seconds(60);
    Start();
    EXPECT_EQ(LoadedCoins(), 63) << "the timed save came after the quit";
    const auto& entries = manager->History().m_FileHistories;
    // Four saves went to two files; each file has a single entry, which is updated rather than
    // added again.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].m_TimeStamp, entries[1].m_TimeStamp);
}

TEST_F(SaveLoadOrderTest, WithoutAHistoryTheQuitFileComesFirstThenTheTimedOnes) {
    struct Case {
        std::vector<std::pair<const char*, int>> files;
        // The coins of the file that has to win; each file of a case holds a different number.
        int expected;
    };
    const Case cases[] = {
        {{{"DataQuit.json", 1}, {"Data60.json", 2}, {"Data600.json", 3}}, 1},
        {{{"Data60.json", 2}, {"Data600.json", 3}}, 2},
        {{{"Data600.json", 3}}, 3},
    };
    for (const auto& c : cases) {
        // Files of the case before would still be found: a leftover DataQuit.json would win over
        // Data60.json in the second case.
        Engine::Files::Remove(PathOf("DataQuit.json"));
        Engine::Files::Remove(PathOf("Data60.json"));
        Engine::Files::Remove(PathOf("Data600.json"));
        for (const auto& [name, value] : c.files) {
            Write(name, Good(value));
        }
        Start();
        EXPECT_EQ(LoadedCoins(), c.expected);
        // The message lacks the words "by history", which marks the fixed order, and that order
        // begins with the quit file.
        EXPECT_TRUE(app.log().Contains("DataManager >>> load from file " + PathOf("DataQuit.json")));
    }
}

// The newest file (by the history) is damaged in one way; the next newest good file is what loads, and a
// save after that start writes every record again.
TEST_F(SaveLoadOrderTest, EveryDamagedNewestFileIsPassedOverAndTheNewestGoodDataLoads) {
    // One kind of damage: a name for the trace, a function that makes the file's text and a part
    // of the message that the load must log.
    struct Case {
        const char* what;
        std::function<std::string()> text;
        const char* log;
    };
    // The lambda of the first case refers to this string, so it has to live as long as the cases
    // do.
    const std::string good = Good(300);
    const Case cases[] = {
        {"truncated", [&] { return good.substr(0, good.size() / 2); }, "empty or something wrong when read"},
        {"empty", [] { return std::string(); }, "empty or something wrong when read"},
        {"null", [] { return std::string("null"); }, "empty or something wrong when read"},
        {"not JSON", [] { return std::string("\x01\xFF\xFE garbage"); },
         "empty or something wrong when read"},
        {"zero records", [] { return std::string(R"({"ObjectRepositories": []})"); }, "holds no records"},
        {"only unknown records",
         [] {
             // The file is well formed, but its only record is one the manager does not know.
             // Nothing is left after skipping it, so the next file must be used.
             return SaveText({{"Bogus", "{}"}});
         },
         "key: Bogus not found, so skipped"},
        {"no list", [] { return std::string("{}"); }, "empty or something wrong when read"},
        {"a null list", [] { return std::string(R"({"ObjectRepositories": null})"); },
         "empty or something wrong"},
        {"a list of the wrong type", [] { return std::string(R"({"ObjectRepositories": 5})"); },
         "empty or something wrong when read"},
        {"a record text of the wrong type",
         [] {
             // The number stands where the file format wants a string, so reading the outer file
             // fails and the message names the file, not the record.
             return std::string(R"({"ObjectRepositories": [{"m_ObjectType": "CoinsSave", "m_Object": 5}]})");
         },
         "empty or something wrong when read"},
        {"a field of the wrong type",
         [] {
             // Here the outer file reads and only the text of one record is wrong. DepthSave comes
             // first and is fine, so this also checks that the good part of a damaged file is not
             // kept.
             return SaveText({{"DepthSave", "{}"}, {"CoinsSave", R"({"m_Coins": "x"})"}});
         },
         "DataManager >>> error with : CoinsSave"},
        {"an empty record text",
         [] {
             // An empty string is not JSON, unlike the "{}" before it, which is an object without
             // fields.
             return SaveText({{"DepthSave", "{}"}, {"CoinsSave", ""}});
         },
         "DataManager >>> error with : CoinsSave"},
        {"a malformed record text",
         [] {
             return SaveText({{"CoinsSave", "{["}});
         },
         "DataManager >>> error with : CoinsSave"},
        {"a record that is not an object",
         [] {
             // This is valid JSON of the wrong shape: an array where the record's fields are
             // expected.
             return SaveText({{"CoinsSave", "[1]"}});
         },
         "DataManager >>> error with : CoinsSave"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases share one message, so one left from the case before could hide that this
        // case did not log it.
        app.log().Clear();
        Write("Data60.json", c.text());
        Write("DataQuit.json", Good(200, 7.5f));
        Write("Data600.json", Good(100));
        // The list runs from oldest to newest, so the stamps must decide and not the position: 300
        // is damaged, 200 has to load, and 100 is good too but must not be reached.
        WriteHistory({{"Data600.json", 100}, {"DataQuit.json", 200}, {"Data60.json", 300}});
        Start();
        EXPECT_TRUE(app.log().Contains(c.log)) << c.log;
        EXPECT_EQ(LoadedCoins(), 200);
        // 7.5 is found only in DataQuit.json; the other good file has the default 2.0.
        EXPECT_EQ(Record<Tests::DepthSave>("DepthSave").m_Depth, 7.5f) << "every record comes from one file";
        EXPECT_EQ(coins->created + depth->created, 0);
        EXPECT_FALSE(app.log().Contains("it's user without saves"));
    }
}

TEST_F(SaveLoadOrderTest, AMissingRecordStartsFreshAndUnknownRecordsAreDroppedFromTheNextSave) {
    // The known record stands after an unknown one, so skipping an entry must not end the reading
    // of the list.
    Write("Data60.json", SaveText({{"Bogus", "{\"x\": 1}"}, {"CoinsSave", "{\"m_Coins\": 300}"}}));
    Write("DataQuit.json", Good(200));
    WriteHistory({{"DataQuit.json", 200}, {"Data60.json", 300}});
    Start();
    EXPECT_TRUE(app.log().Contains("DataManager >>> key: Bogus not found, so skipped", LogType::Error));
    EXPECT_EQ(LoadedCoins(), 300) << "the newest file loads without the record it lacks";
    EXPECT_EQ(coins->created, 0);
    // A missing record is no damage: DepthSave is created once and gets its starting value 1.5,
    // while the coins still come from the newest file.
    EXPECT_EQ(depth->created, 1);
    EXPECT_EQ(Record<Tests::DepthSave>("DepthSave").m_Depth, 1.5f);
    EXPECT_EQ(manager->RecordNames(), (std::vector<std::string>{"CoinsSave", "DepthSave", "FlakySave"}))
        << "the file's records first, then the new ones in the container's order";
    // The quit save replaces the DataQuit.json written above with the records that the manager now
    // holds.
    manager->SaveByExit();
    auto text = Engine::Files::ReadText(PathOf("DataQuit.json"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("Bogus"), std::string::npos);
}

TEST_F(SaveLoadOrderTest, ARecordNamedTwiceTakesTheLaterEntry) {
    // Both entries are valid and differ only in the number, so the 2 shows that the second one
    // replaced the first.
    Write("DataQuit.json", SaveText({{"CoinsSave", "{\"m_Coins\": 1}"}, {"CoinsSave", "{\"m_Coins\": 2}"}}));
    Start();
    EXPECT_EQ(LoadedCoins(), 2);
}

TEST_F(SaveLoadOrderTest, HistoryEntriesOutsideTheDataFolderAreNeverRead) {
    // A readable save container elsewhere, named by a newer entry.
    Testing::TempDir elsewhere("digsite-elsewhere");
    // The name is that of a real save file and the content would load, so only the folder tells it
    // apart. The 999 would show that it was read.
    elsewhere.Write("Data60.json", Good(999));
    Write("Data60.json", Good(60));
    // The newest entry lies outside the folder, the second reaches the right file by way of "..",
    // and the oldest is plain. The last two lead to the same 60 coins, so this test does not
    // depend on how the second is treated.
    nlohmann::ordered_json history = {{"m_FileHistories",
                                       {{{"m_Name", elsewhere.File("Data60.json")}, {"m_TimeStamp", 900}},
                                        {{"m_Name", DataDir() + "../Data/Data60.json"}, {"m_TimeStamp", 800}},
                                        {{"m_Name", PathOf("Data60.json")}, {"m_TimeStamp", 100}}}}};
    Write("History.json", history.dump(2));
    Start();
    EXPECT_EQ(LoadedCoins(), 60);
    EXPECT_TRUE(app.log().Contains(
        "history entry " + elsewhere.File("Data60.json") + " is not a save file, ignored", LogType::Warning));
    EXPECT_FALSE(app.log().Contains("load by history from file " + elsewhere.File("Data60.json")));
}

TEST_F(SaveLoadOrderTest, AnUnreadableHistoryFallsBackToTheFixedOrder) {
    Write("Data60.json", Good(60));
    // The text breaks off inside the list, so no entry of it can be used.
    Write("History.json", "{\"m_FileHistories\": [");
    Start();
    EXPECT_TRUE(app.log().Contains("DataManager >>> file " + PathOf("History.json") +
                                       " empty or something wrong when read",
                                   LogType::Error));
    // Data60.json is the only save file there, and the fixed order still arrives at it.
    EXPECT_EQ(LoadedCoins(), 60);
}

} // namespace
