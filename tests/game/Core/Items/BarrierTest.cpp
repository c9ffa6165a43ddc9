/*
 * Plays barrier stones and lava through a small scene read from JSON, with the event bus and the
 * save held by the fixture instead of the scene. Because the save outlives a scene load, calling
 * Start twice in one test stands for a restart of the game. A stone that blows puts its index in
 * the save, and a controller started on that save hides the stones it names. The other cases cover
 * the JSON form of the save, numbering by scene order and the lava's enter and exit events.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Common/EventManager/EventManager.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Core/Barrier/BarrierController.h"
#include "Core/Barrier/BarrierLava.h"
#include "Core/Barrier/BarrierSave.h"
#include "Core/Barrier/BarrierStone.h"
#include "Core/Barrier/Signals/LavaSignals.h"
#include "HeadlessApp.h"
#include "engine/core/World.h"

namespace {

using Core::Barrier::BarrierController;
using Core::Barrier::BarrierSave;
using Core::Barrier::BarrierStone;

// The indices 1, 3 and 7 leave gaps, so an index can't be mistaken for a place in the scene, which
// would be 0, 1 and 2.
const char* const kScene = R"({"objects": [
  {"name": "Barriers", "components": [{"type": "Core.Barrier.BarrierController"}]},
  {"name": "S1", "layer": 12, "components": [{"type": "Core.Barrier.BarrierStone", "fields": {"m_Index": 1}}]},
  {"name": "S3", "layer": 12, "components": [{"type": "Core.Barrier.BarrierStone", "fields": {"m_Index": 3}}]},
  {"name": "S7", "layer": 12, "components": [{"type": "Core.Barrier.BarrierStone", "fields": {"m_Index": 7}}]},
  {"name": "Lava", "components": [{"type": "Core.Barrier.BarrierLava"}]}]})";

class BarrierTest : public ::testing::Test {
protected:
    BarrierTest() { bus.Init(); }
    // A start of the scene with the save as it stands.
    BarrierController* Start() {
        app.LoadScene("Core", kScene);
        app.Frames(1);
        auto* controller = app.Find("Barriers")->GetComponent<BarrierController>();
        // Both pointers must be in place before Initing, and are set again on each Start because
        // the controller is looked up afresh after the load.
        controller->m_EventManager = &bus;
        controller->m_BarrierSave = &save;
        (void)controller->Initing();
        return controller;
    }
    BarrierStone* Stone(const char* name) { return app.Find(name)->GetComponent<BarrierStone>(); }

    // Declared before app and so destroyed after it: the controller's pointer to the bus stays
    // valid while the scene goes down.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    BarrierSave save;
};

TEST_F(BarrierTest, BlownStonesAreSavedInOrderAndStayHiddenAfterARestart) {
    Start();
    Stone("S7")->Boom();
    Stone("S3")->Boom();
    // The list follows the order of the blasts, not the order of the scene or of the numbers.
    EXPECT_EQ(save.Indices(), (std::vector<int32_t>{7, 3}));
    EXPECT_FALSE(app.Find("S7")->activeSelf());
    EXPECT_FALSE(app.Find("S3")->activeSelf());
    Start();
    EXPECT_FALSE(app.Find("S7")->activeSelf());
    EXPECT_FALSE(app.Find("S3")->activeSelf());
    EXPECT_TRUE(app.Find("S1")->activeSelf());
}

TEST_F(BarrierTest, AnIndexThatMatchesNoStoneIsSkipped) {
    // The unknown index comes first, so a restore that gave up at 42 would leave S1 standing and
    // fail.
    save.AddIndex(42);
    save.AddIndex(1);
    Start();
    EXPECT_FALSE(app.Find("S1")->activeSelf());
    EXPECT_TRUE(app.Find("S3")->activeSelf());
    EXPECT_TRUE(app.Find("S7")->activeSelf());
}

TEST_F(BarrierTest, TheSaveKeepsItsStoredListForm) {
    save.AddIndex(7);
    save.AddIndex(3);
    Common::Serialization::JsonMemorySerializer serializer;
    const auto json = nlohmann::json::parse(serializer.Save(save));
    ASSERT_TRUE(json.contains("BarriersIndex"));
    EXPECT_EQ(json.size(), 1u);
    // The type name is left open here; what is fixed is that it is a string beside the values.
    EXPECT_TRUE(json["BarriersIndex"]["$type"].is_string());
    EXPECT_EQ(json["BarriersIndex"]["$values"], nlohmann::json::array({7, 3}));

    BarrierSave back;
    ASSERT_TRUE(serializer.LoadObject(
        R"({"BarriersIndex": {"$type": "List", "$values": [5, 2]}})",
        *Engine::Reflect::Registry::Instance().Of<BarrierSave>(), &back));
    EXPECT_EQ(back.Indices(), (std::vector<int32_t>{5, 2}));
}

TEST_F(BarrierTest, AStoneCanBeNumberedInSceneOrder) {
    auto* controller = Start();
    controller->FindObjectsAndSetIndex();
    EXPECT_EQ(Stone("S1")->Index(), 0);
    EXPECT_EQ(Stone("S3")->Index(), 1);
    EXPECT_EQ(Stone("S7")->Index(), 2);
}

TEST_F(BarrierTest, LavaTellsEnterAndExitAndExitAgainWhenDestroyed) {
    Start();
    std::vector<std::string> heard;
    int me = 0;
    const TemplateEvents::Listener listener(&me);
    bus.Subscribe<Core::Barrier::OnLavaEnter>(listener, [&] { heard.emplace_back("enter"); });
    bus.Subscribe<Core::Barrier::OnLavaExit>(listener, [&] { heard.emplace_back("exit"); });
    auto* lava = app.Find("Lava")->GetComponent<Core::Barrier::BarrierLava>();
    lava->OnEnter();
    lava->OnExit();
    lava->OnEnter();
    // The second enter has no OnExit call after it, so the last "exit" heard can come only from
    // the destruction.
    Engine::Destroy(app.Find("Lava"));
    app.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "exit", "enter", "exit"}));
}

} // namespace
