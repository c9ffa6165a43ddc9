// Location tasks: the two HUD panels on a fresh save, after the piano, after both, after a restart, in
// another location, and with a treasure missing from the scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/BigTreasure/BigTreasure.h"
#include "Core/BigTreasure/BigTreasureController.h"
#include "Core/BigTreasure/Signals/BigTreasureSignals.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Task/TaskController.h"
#include "Core/Task/TaskObservers.h"
#include "TreasureFixture.h"
#include "engine/ui/Text.h"

namespace {

using Core::Task::TaskController;
using Core::Task::Data::TaskSave;

// Returns one scene object with a leading comma, ready to follow another. The ten excavation
// points lie one unit apart along x, from 0 to 9 relative to the treasure. For Treasure("Piano",
// 14, 1, 10) that is x = 10 to 19 in the scene, well clear of the statue's 30 to 39, so digging at
// one does not open the other.
std::string Treasure(const char* name, int id, int index, float x) {
    std::string points;
    for (int i = 0; i < 10; ++i) {
        points += std::string(i ? "," : "") + R"({"position":{"x":)" + std::to_string(i) + R"(,"y":0,"z":0}})";
    }
    return std::string(R"(,{"name":")") + name + R"(","layer":9,"position":{"x":)" + std::to_string(x) +
           R"(,"y":0,"z":0},"components":[{"type":"Core.BigTreasure.MeshExcavationChecker","fields":{"debugMode":false,
           "excavationPoints":[)" + points + R"(]}},{"type":"Trevik.Lunvar.BigTreasure","fields":{"TreasureId":)" +
           std::to_string(id) + R"(,"Index":)" + std::to_string(index) + "}}]}";
}

// The paths are absolute and begin with Tasks, so the panel works only as a child of the Tasks
// object. There is no leading comma; Scene puts the commas between the panels.
std::string Panel(const char* name) {
    const std::string n = name;
    return R"({"name":")" + n + R"(","components":[{"type":"TaskView","fields":{"m_Text":"Tasks/)" + n +
           R"(/Text","m_PercentText":"Tasks/)" + n + R"(/Percent","m_DoneImage":"Tasks/)" + n + R"(/Done"}}],
      "children":[{"name":"Text","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]},
                  {"name":"Percent","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]},
                  {"name":"Done","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image"}]}]})";
}

// Leaving out the piano removes both its object and its name in m_BigTreasures, so the controller
// is not given a path that leads nowhere. Both observers sit on one object, and the two observer
// fields name that same object.
std::string Scene(bool withPiano) {
    std::string big = withPiano ? R"(["Piano","Statue"])" : R"(["Statue"])";
    return (withPiano ? Treasure("Piano", 14, 1, 10) : std::string()) + Treasure("Statue", 13, 2, 30) +
           R"(,{"name":"Tasks","components":[{"type":"TaskViewContainer","fields":{"FirstTask":"Tasks/First",
              "SecondTask":"Tasks/Second"}}],"children":[)" + Panel("First") + "," + Panel("Second") + R"(]},
  {"name":"Big","components":[{"type":"Core.BigTreasure.BigTreasureController","fields":{"m_BigTreasures":)" +
           big + R"(}}]},
  {"name":"Observers","components":[{"type":"Core.Task.PianoTaskObserver"},{"type":"Core.Task.StatueTaskObserver"}]},
  {"name":"TaskController","components":[{"type":"Core.Task.TaskController","fields":{
     "m_PianoObserver":"Observers","m_StatueObserver":"Observers"}}]})";
}

// Build can run more than once in a test. The two records live outside the fixture, so a second
// Build acts as a restart on the same saved data.
class TaskTest : public ::testing::Test {
protected:
    void Build(int locationId, bool withPiano = true) {
        // The old fixture has to go before the new one is made. Its destructor resets the static
        // translation manager, and if that ran after the new constructor, the freshly loaded
        // English texts would be lost.
        f.reset();
        f = std::make_unique<Testing::TreasureFixture>(Scene(withPiano));
        Core::Treasure::Data::TreasureMainConfig config;
        // The ids 13 and 14 have to match the TreasureId values in Scene.
        config.elements.push_back(Testing::Kind(13, "treasure/statue", {Testing::Gold(1, 2)}));
        config.elements.push_back(Testing::Kind(14, "treasure/piano", {Testing::Gold(1, 2)}));
        f->Start(std::move(config));
        big = f->app.Find("Big")->GetComponent<Core::BigTreasure::BigTreasureController>();
        big->m_EventManager = &f->bus;
        big->m_TreasureController = f->treasures;
        big->m_RewardCollectorContainer = f->container;
        big->m_Save = &bigSave;
        (void)big->Initing();
        auto* observers = f->app.Find("Observers");
        // The casts give both list elements one pointer type. A braced list of two different
        // pointer types would not compile in a range-based for.
        for (Core::Task::TaskObserver* o : {static_cast<Core::Task::TaskObserver*>(
                                                observers->GetComponent<Core::Task::PianoTaskObserver>()),
                                            static_cast<Core::Task::TaskObserver*>(
                                                observers->GetComponent<Core::Task::StatueTaskObserver>())}) {
            o->m_BigTreasureController = big;
            o->m_EventManager = &f->bus;
        }
        tasks = f->app.Find("TaskController")->GetComponent<TaskController>();
        tasks->m_LocationId = locationId;
        Core::Task::Data::TaskConfig config2;
        // Only location 0 has tasks. The third one, Harp, has neither a panel nor an observer, and
        // the panels are still expected to hide once tasks 0 and 1 are done.
        config2.locations_task.push_back({0, {{0, "Piano"}, {1, "Statue"}, {2, "Harp"}}});
        tasks->m_TaskConfig = config2;
        tasks->m_TaskSave = &save;
        tasks->m_TaskViewContainer = f->app.Find("Tasks")->GetComponent<::TaskViewContainer>();
        // Runs last, after the observers, records and views are in place, because it shows the
        // panels' first state and adds the location's entry.
        tasks->Init();
    }
    [[nodiscard]] std::string Text(const std::string& path) const {
        return f->app.Find(path)->GetComponent<Engine::UI::Text>()->text();
    }
    [[nodiscard]] bool Done(const char* panel) const { return f->app.Find(std::string("Tasks/") + panel + "/Done")->activeSelf(); }
    [[nodiscard]] bool Shown() const { return f->app.Find("Tasks")->activeSelf(); }
    // Digs a treasure out and collects it. Seven blasts of radius 0.1 at x offsets 0 to 6 each
    // open a single point, and 7 of the 10 points already count as 100 percent. Pressing Take
    // closes the flow that Collect opened.
    void Take(const char* name) {
        auto* treasure = f->app.Find(name)->GetComponent<Trevik::Lunvar::BigTreasure>();
        for (int i = 0; i < 7; ++i) {
            (void)treasure->Checker()->HandleExplosion(treasure->transform().position() + Engine::Vector3(i, 0, 0), 0.1f);
        }
        big->Collect(*treasure);
        f->PressTake();
    }

    std::unique_ptr<Testing::TreasureFixture> f;
    Core::BigTreasure::Data::BigTreasureSave bigSave;
    TaskSave save;
    Core::BigTreasure::BigTreasureController* big = nullptr;
    TaskController* tasks = nullptr;
};

TEST_F(TaskTest, AFreshSaveShowsBothPanelsOpenWithTheirProgress) {
    bigSave.WhenCreateNewData();
    Build(0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text("Tasks/First/Text"), "Find the piano");
    EXPECT_EQ(Text("Tasks/Second/Text"), "Find the statue");
    EXPECT_EQ(Text("Tasks/First/Percent"), "0.00%");
    EXPECT_FALSE(Done("First"));
    EXPECT_FALSE(Done("Second"));
    // Starting a location adds its entry even though no task is finished yet.
    ASSERT_EQ(save.locationTaskData.size(), 1u);
    EXPECT_EQ(save.locationTaskData[0].m_LocationId, 0);
    EXPECT_TRUE(save.locationTaskData[0].m_Completed.empty());
    // A blast at x = 10 with radius 1.5 reaches the points at 10 and 11 but not the one at 12.
    // That is 2 of the 7 points needed, 28.57 percent, and the statue's progress stays at zero.
    auto* piano = f->app.Find("Piano")->GetComponent<Trevik::Lunvar::BigTreasure>();
    (void)piano->Checker()->HandleExplosion({10, 0, 0}, 1.5f);
    EXPECT_EQ(Text("Tasks/First/Percent"), "28.57%") << "2 of 7";
    EXPECT_EQ(Text("Tasks/Second/Percent"), "0.00%");
}

TEST_F(TaskTest, ThePianoMarksTheFirstPanelAndBothHideThePanels) {
    bigSave.WhenCreateNewData();
    Build(0);
    Take("Piano");
    EXPECT_TRUE(Done("First"));
    EXPECT_EQ(Text("Tasks/First/Percent"), "100.00%");
    // Completed tasks are stored by their id in the config: 0 for the piano, 1 for the statue.
    EXPECT_EQ(save.locationTaskData[0].m_Completed, (std::vector<int32_t>{0}));
    EXPECT_TRUE(Shown());
    Take("Statue");
    EXPECT_EQ(save.locationTaskData[0].m_Completed, (std::vector<int32_t>{0, 1}));
    EXPECT_FALSE(Shown());
}

TEST_F(TaskTest, ARestartAfterThePianoShowsItDoneAndTheStatueOpen) {
    bigSave.WhenCreateNewData();
    // Location 0 with task 0 completed. The big treasure record is new and nothing has been dug,
    // so the done mark and the 100 percent can only come from this entry.
    save.locationTaskData = {{0, {0}}};
    Build(0);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Done("First"));
    EXPECT_EQ(Text("Tasks/First/Percent"), "100.00%");
    EXPECT_FALSE(Done("Second"));
    // The ids are listed in the reverse of the config's order, which shows that the order of
    // completion does not matter for hiding the panels.
    save.locationTaskData = {{0, {1, 0}}};
    Build(0);
    EXPECT_FALSE(Shown()) << "both recorded";
}

TEST_F(TaskTest, AnotherLocationHidesThePanelsAndGetsItsEntry) {
    bigSave.WhenCreateNewData();
    // The config has no tasks for location 3, yet the location still gets its entry in the record.
    Build(3);
    EXPECT_FALSE(Shown());
    ASSERT_EQ(save.locationTaskData.size(), 1u);
    EXPECT_EQ(save.locationTaskData[0].m_LocationId, 3);
}

TEST_F(TaskTest, AMissingTreasureLeavesItsTaskOpenAtZeroAndTheCollectSignalCanStillDoneIt) {
    bigSave.WhenCreateNewData();
    Build(0, false);
    EXPECT_EQ(Text("Tasks/First/Percent"), "0.00%");
    EXPECT_FALSE(Done("First"));
    Core::Treasure::Data::TreasureElementConfig piano;
    piano.id = 14;
    // The signal is sent by hand with only the id filled in. Id 14 alone is enough to complete the
    // piano's task, without a piano in the scene.
    f->bus.TriggerEvent<Core::BigTreasure::Signals::OnCollectBigTreasure>(piano);
    EXPECT_TRUE(Done("First"));
    EXPECT_EQ(save.locationTaskData[0].m_Completed, (std::vector<int32_t>{0}));
}

TEST(TaskSaveTest, GetIsCompleteAddsAnEntryOnceAndTasksAreListedOnce) {
    TaskSave save;
    // The query also writes: asking about an unknown location adds its entry. The second call
    // shows that it is added once.
    EXPECT_FALSE(save.GetIsComplete(5, 0));
    EXPECT_FALSE(save.GetIsComplete(5, 0));
    ASSERT_EQ(save.locationTaskData.size(), 1u);
    save.AddCompletedTask(5, 1);
    save.AddCompletedTask(5, 1);
    EXPECT_EQ(save.locationTaskData[0].m_Completed, (std::vector<int32_t>{1}));
    EXPECT_TRUE(save.GetIsComplete(5, 1));
    // Location 5 already has an entry, so this changes nothing; location 6 is new and brings the
    // count to two.
    save.AddLocation(5);
    save.AddLocation(6);
    EXPECT_EQ(save.locationTaskData.size(), 2u);
}

} // namespace
