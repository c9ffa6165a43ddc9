/*
 * Runs the save manager on a simulated clock and checks when it writes, to which files and in what
 * order. Start() brings the manager up, app.Seconds moves time on, and Written() rebuilds the
 * sequence of saves from the log, since files on disk are overwritten and keep no order. Timed
 * saves go to Data60.json, the tenth also to Data600.json, and losing focus writes DataQuit.json.
 * The last test covers date conversion alone.
 */
#include "SaveFixture.h"

#include <vector>

#include "Common/Data/ApplicationQuit/ApplicationQuitController.h"
#include "Common/Data/ApplicationQuit/Signals/GetFocusSignal.h"
#include "Common/Data/ApplicationQuit/Signals/LostFocusSignal.h"
#include "Common/EventManager/EventManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using Engine::LogType;
using Testing::SaveFixture;

class SaveTimingTest : public SaveFixture {
protected:
    // The save files written so far, in order, from the log.
    std::vector<std::string> Written() const {
        std::vector<std::string> files;
        for (const auto& line : app.log().Lines()) {
            // The name is what stands between the folder and the next space: "Data60.json save
            // successful" after the prefix gives "Data60.json". The search starts behind the
            // prefix, so spaces in the folder path do not matter.
            const std::string prefix = "Saving >> " + DataDir();
            if (line.rfind(prefix, 0) == 0 && line.find(" save successful") != std::string::npos) {
                files.push_back(line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size()));
            }
        }
        return files;
    }
};

TEST_F(SaveTimingTest, AFirstStartMakesTheFolderAndWritesTheFirstSaveAfterSixtySeconds) {
    ASSERT_FALSE(Engine::Files::Exists(DataDir()));
    Start();
    EXPECT_TRUE(Engine::Files::Exists(DataDir()));
    EXPECT_EQ(app.log().Lines().back(), "DataManager >>> it's user without saves");
    EXPECT_EQ(coins->created, 1);
    EXPECT_EQ(depth->created, 1);
    EXPECT_EQ(&Record<Tests::CoinsSave>("CoinsSave"), coins.get()) << "with no save, the bean is the record";
    EXPECT_EQ(LoadedCoins(), 100);

    // 59.75 + 0.25 = 60, so the file must be missing a quarter second before the minute and
    // present on it.
    app.Seconds(59.75);
    EXPECT_FALSE(Engine::Files::Exists(PathOf("Data60.json")));
    app.Seconds(0.25);
    ASSERT_TRUE(Engine::Files::Exists(PathOf("Data60.json")));
    EXPECT_TRUE(app.log().Contains("Saving >> " + PathOf("Data60.json") + " save successful"));
    EXPECT_TRUE(app.log().Contains("save history"));
    ASSERT_EQ(manager->History().m_FileHistories.size(), 1u);
    EXPECT_EQ(manager->History().m_FileHistories[0].m_Name, PathOf("Data60.json"));
    EXPECT_EQ(coins->beforeSerialize, 1);

    auto text = Engine::Files::ReadText(PathOf("Data60.json"));
    ASSERT_TRUE(text);
    const auto doc = nlohmann::ordered_json::parse(*text);
    ASSERT_EQ(doc["ObjectRepositories"].size(), 3u);
    const char* order[] = {"CoinsSave", "DepthSave", "FlakySave"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(doc["ObjectRepositories"][i]["m_ObjectType"], order[i]);
        // Each record is stored as a string that itself holds JSON, so it is taken out as text and
        // parsed a second time.
        EXPECT_TRUE(nlohmann::json::accept(doc["ObjectRepositories"][i]["m_Object"].get<std::string>()));
    }
    EXPECT_EQ(doc["ObjectRepositories"][0]["m_Object"], "{\n  \"m_Coins\": 100,\n  \"m_Label\": \"\"\n}");
    auto history = Engine::Files::ReadText(PathOf("History.json"));
    ASSERT_TRUE(history);
    // This matches raw text, so key order and the two-space indentation of History.json count as
    // well as the values.
    EXPECT_NE(history->find("\"m_FileHistories\": [\n    {\n      \"m_Name\": \"" + PathOf("Data60.json")),
              std::string::npos)
        << *history;
}

TEST_F(SaveTimingTest, EveryTenthTimedSaveAlsoWritesData600AndFocusSavesDoNotCount) {
    app.LoadScene("CoreScene", R"({"objects": []})");
    TemplateEvents::EventManager events;
    events.Init();
    int lost = 0;
    int got = 0;
    struct Listener {};
    // The shared pointer must stay in scope: the bus drops a shared listener once its last holder
    // lets go, and the counts would stay 0.
    auto listener = std::make_shared<Listener>();
    events.Subscribe<Common::ApplicationQuit::Signals::LostFocusSignal>(listener, [&]() { ++lost; });
    events.Subscribe<Common::ApplicationQuit::Signals::GetFocusSignal>(listener, [&]() { ++got; });
    auto* quit =
        Engine::Object::Create("Quit")->AddComponent<Common::ApplicationQuit::ApplicationQuitController>();
    quit->m_DataManager = &Start();
    quit->m_EventManager = &events;

    // Timed saves fall at 60 and 120 s, the focus loss saves at 150 s, and the next 450 s bring
    // eight more, from 180 to 600 s. That makes ten Data60.json writes; the focus save shifts
    // neither the count nor the clock.
    app.Seconds(150);
    app.app().SetFocus(false);
    app.app().SetFocus(true);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(got, 1);
    EXPECT_TRUE(app.log().Contains("DataManager >>> saving on Quit"));
    app.Seconds(450);
    const std::vector<std::string> expected = {"Data60.json", "Data60.json", "DataQuit.json", "Data60.json",
                                               "Data60.json", "Data60.json", "Data60.json",   "Data60.json",
                                               "Data60.json", "Data60.json", "Data60.json",   "Data600.json"};
    EXPECT_EQ(Written(), expected)
        << "the tenth timed save, at 600 s, writes Data600.json right after Data60.json";
    app.Seconds(600);
    // Ten timed saves plus one Data600.json make the 11.
    EXPECT_EQ(Written().size(), expected.size() + 11) << "the counter starts again after Data600.json";
    EXPECT_EQ(Written().back(), "Data600.json");
    for (const char* f : {"Data60.json", "Data600.json", "DataQuit.json"}) {
        EXPECT_TRUE(Engine::Files::Exists(PathOf(f))) << f;
    }
    // 23 saves were written by now, but saving to a name again adds no entry.
    EXPECT_EQ(manager->History().m_FileHistories.size(), 3u) << "one entry per file";
}

TEST_F(SaveTimingTest, TheTimedSaveWaitsInGameTimeAndStandsStillWhilePaused) {
    Start();
    app.Seconds(30);
    Engine::Time::SetTimeScale(0);
    // 480 frames at time scale 0 add nothing to the wait; the 30 s before and the 30 s after make
    // up the 60.
    app.Frames(4 * 120);
    EXPECT_TRUE(Written().empty());
    Engine::Time::SetTimeScale(1);
    app.Seconds(30);
    EXPECT_EQ(Written(), std::vector<std::string>{"Data60.json"});
}

TEST_F(SaveTimingTest, NothingIsSavedBeforeTheRecordsAreLoaded) {
    // Without Init, SaveByExit gives up silently: no file and no error. The second manager, built
    // with the same arguments, logs an error because Init has run.
    Common::Data::MainDataManager early(memory, file, {});
    early.SaveByExit();
    EXPECT_FALSE(Engine::Files::Exists(PathOf("DataQuit.json")));
    EXPECT_FALSE(app.log().Contains("Save cannot be done"));
    Common::Data::MainDataManager empty(memory, file, {});
    empty.Init();
    empty.SaveByExit();
    EXPECT_TRUE(
        app.log().Contains("DataManager >> Save cannot be done cause data not loaded", LogType::Error));
}

TEST_F(SaveTimingTest, DatesConvertToUnixSecondsAndBack) {
    Common::DateHelper::DateConverter converter;
    const Engine::DateTime tenSeconds(1970, 1, 1, 0, 0, 10, 0, Engine::DateTimeKind::Utc);
    EXPECT_EQ(converter.DateTimeToUnixTimeStamp(tenSeconds), 10);
    EXPECT_EQ(converter.UnixTimeStampToDateTime(10), tenSeconds);
    EXPECT_EQ(converter.UnixTimeStampToDateTime(10).Kind(), Engine::DateTimeKind::Utc);
    // 10.9 s gives 10, not 11.
    EXPECT_EQ(converter.DateTimeToUnixTimeStamp(Engine::DateTime(1970, 1, 1, 0, 0, 10, 900)), 10)
        << "an unspecified date is local time (UTC in tests); the fraction is dropped";
}

} // namespace
