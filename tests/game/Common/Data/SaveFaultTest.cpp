/*
 * Makes saving go wrong in two ways, through a record that can't be written and through a disk
 * that takes no more data, and checks what is left on disk. The tests change records, trigger a
 * save with SaveByExit or by letting 60 seconds of app time pass, and then call Start again over
 * the same folder. What the second start loads is the real result; the log shows which path the
 * save took.
 */
#include "SaveFixture.h"

#include <limits>

#include "FileSizeLimit.h"

namespace {

using Engine::LogType;
using Testing::SaveFixture;

using SaveFaultTest = SaveFixture;

TEST_F(SaveFaultTest, ARecordThatCantBeWrittenKeepsItsLastSavedTextAndTheFileStaysReadable) {
    Write("DataQuit.json", Good(200));
    Start();
    // After a load from a file the manager holds records of its own, so changes go through
    // Record() and not through the `coins` member.
    Record<Tests::CoinsSave>("CoinsSave").m_Coins = 250;
    // JSON has no way to write NaN, which makes this one record unwritable while the others are
    // fine.
    Record<Tests::FlakySave>("FlakySave").m_Value = std::numeric_limits<float>::quiet_NaN();
    manager->SaveByExit();
    EXPECT_TRUE(app.log().Contains("Serialization >>> Tests.FlakySave has incorrect format", LogType::Error));
    EXPECT_TRUE(app.log().Contains(
        "DataManager >>> error with : FlakySave, its last saved state is written again", LogType::Error));
    EXPECT_TRUE(app.log().Contains("Saving >> " + PathOf("DataQuit.json") + " save successful"));

    Start();
    EXPECT_FALSE(app.log().Contains("it's user without saves"));
    EXPECT_EQ(LoadedCoins(), 250) << "the other records' progress is kept";
    // The last saved text of this record is the "{}" from Good(), which leaves the field at 0.
    EXPECT_EQ(Record<Tests::FlakySave>("FlakySave").m_Value, 0.0f);
    EXPECT_EQ(flaky->created, 0);
}

TEST_F(SaveFaultTest, ARecordThatWasNeverWrittenIsLeftOutRatherThanSpoilingTheFile) {
    Start();
    // No file exists yet, so the manager still works on the beans themselves and a change made
    // here reaches the save.
    flaky->m_Value = std::numeric_limits<float>::infinity();
    coins->m_Coins = 42;
    manager->SaveByExit();
    EXPECT_TRUE(app.log().Contains("DataManager >>> error with : FlakySave, it is left out of the save",
                                   LogType::Error));
    Start();
    EXPECT_EQ(LoadedCoins(), 42);
    EXPECT_EQ(flaky->created, 1) << "the left-out record starts fresh";
}

TEST_F(SaveFaultTest, ARecordThatThrowsBeforeSavingDoesNotStopTheSaveLoop) {
    Start();
    // The first timed save gives the record a saved state to fall back on later.
    app.Seconds(60);
    ASSERT_TRUE(app.log().Contains("Saving >> " + PathOf("Data60.json") + " save successful"));
    coins->m_Coins = 7;
    coins->throwOnSave = true;
    app.log().Clear();
    // Two save intervals pass: the second success shows that the loop went on after the record had
    // thrown.
    app.Seconds(120);
    EXPECT_TRUE(app.log().Contains("the record refuses to be saved", LogType::Exception));
    EXPECT_EQ(app.log().Count("Saving >> " + PathOf("Data60.json") + " save successful"), 2u);
    Start();
    // 100 is the value of a fresh record, written by the first save; the 7 never reached the file.
    EXPECT_EQ(LoadedCoins(), 100) << "its last saved state was written again";
}

TEST_F(SaveFaultTest, AFailedWriteKeepsTheOldFileAndIsNeitherReportedNorStampedAsASave) {
    Write("Data60.json", Good(60));
    WriteHistory({{"Data60.json", 100}});
    const auto before = Engine::Files::ReadText(PathOf("Data60.json"));
    const auto historyBefore = Engine::Files::ReadText(PathOf("History.json"));
    Start();
    // The loaded record has taken the bean's place, so this 1 must not turn up anywhere. The 61
    // goes to the record that is really saved.
    coins->m_Coins = 1;
    Record<Tests::CoinsSave>("CoinsSave").m_Coins = 61;
    app.log().Clear();
    {
        // The disk is full: the temporary file can't be written whole.
        Testing::FileSizeLimit full(32);
        app.Seconds(60);
    }
    EXPECT_FALSE(app.log().Contains(" save successful"));
    EXPECT_TRUE(app.log().Contains("Saving >> " + PathOf("Data60.json") + " save failed", LogType::Error));
    EXPECT_FALSE(app.log().Contains("save history"));
    EXPECT_EQ(Engine::Files::ReadText(PathOf("Data60.json")), before);
    EXPECT_EQ(Engine::Files::ReadText(PathOf("History.json")), historyBefore);

    // The limit ended with the block above. The same manager must save at its next interval
    // without a restart.
    app.Seconds(60);
    EXPECT_TRUE(app.log().Contains("Saving >> " + PathOf("Data60.json") + " save successful"));
    Start();
    EXPECT_EQ(LoadedCoins(), 61);
}

} // namespace
