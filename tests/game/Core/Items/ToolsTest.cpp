/*
 * Checks how a tool is chosen, how the chosen index becomes a visible model in the hands, and how
 * a lamp is placed. The inventory side turns tool switches and number keys into OnItemChange
 * signals, and the hands view answers such a signal by switching model objects on and off. Small
 * hand-written scenes pin down the view's rules, while two tests load the shipped player rig so
 * that its object names, shovel configuration and animations are checked against each other. The
 * tests that use ItemsFixture call Start before they touch the inventory.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Core/Items/Lighter/LighterItem.h"
#include "Core/Items/Lighter/PointLightController.h"
#include "HeadlessApp.h"
#include "ItemsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"

namespace {

using Core::Items::ItemInHandsView;
using Testing::ItemsFixture;

// GetTool counts from 1 while the signal carries an index from 0. Three steps from tool 1 go to 2,
// 3 and back to 1, so the signals are 1, 2 and 0.
TEST(ToolsTest, NextToolWrapsFromThreeToOneAndTellsTheIndex) {
    ItemsFixture f;
    f.Start(0, 0);
    EXPECT_EQ(f.inventory->GetTool(), 1);
    f.inventory->NextTool();
    f.inventory->NextTool();
    f.inventory->NextTool();
    EXPECT_EQ(f.inventory->GetTool(), 1);
    // The exact list also shows that Start itself sends no item signal.
    EXPECT_EQ(f.itemChanges, (std::vector<int32_t>{1, 2, 0}));
}

// The keys are tried as 3, 1, 2 because tool 1 is held at the start: in this order each press is a
// real change and must send its own signal.
TEST(ToolsTest, TheNumberKeysPickATool) {
    ItemsFixture f;
    f.Start(0, 0);
    for (const int key : {'3', '1', '2'}) {
        Engine::Input::FeedKey(key, true);
        f.app().Frames(1);
        // The key is released for a frame before the next one goes down, so the presses never
        // overlap. The list at the end has three entries, so the release sends nothing.
        Engine::Input::FeedKey(key, false);
        f.app().Frames(1);
        // The digit's character code gives the tool number: '3' - '0' is 3, and the signal for it
        // is 2.
        EXPECT_EQ(f.inventory->GetTool(), key - '0');
    }
    EXPECT_EQ(f.itemChanges, (std::vector<int32_t>{2, 0, 1}));
}

// Calls the view's handler directly, without a bus, so that only the mapping from index to active
// objects is tested.
TEST(ToolsTest, TheHandsShowTheModelOfTheItemIndex) {
    Testing::HeadlessApp app;
    app.LoadScene("Hands",
                  R"({"objects": [{"name": "Hands", "components": [{"type": "Core.Items.ItemInHandsView",
        "fields": {"m_InstumentObject": "Hands/Holder", "m_Instruments": ["Hands/Holder/A", "Hands/Holder/B"]}}],
      "children": [{"name": "Holder", "children": [{"name": "A"}, {"name": "B", "active": false}]}]}]})");
    app.Frames(1);
    auto* view = app.Find("Hands")->GetComponent<ItemInHandsView>();
    auto* holder = app.Find("Hands/Holder");
    auto* a = app.Find("Hands/Holder/A");
    auto* b = app.Find("Hands/Holder/B");
    // The index sent, then the expected active state of the holder and of the models A and B.
    struct Case {
        int32_t index;
        bool holder, a, b;
    };
    // The cases run on one view and build on each other. Index 2 lies past the two models and
    // shows neither, but keeps the holder; 5 hides the holder as well. The -1 comes right after it
    // to show that the holder returns even when no model matches.
    for (const Case c :
         {Case{1, true, false, true}, Case{0, true, true, false}, Case{2, true, false, false},
          Case{5, false, false, false}, Case{-1, true, false, false}, Case{4, true, false, false}}) {
        view->OnItemChange(c.index);
        EXPECT_EQ(holder->activeSelf(), c.holder) << c.index;
        EXPECT_EQ(a->activeSelf(), c.a) << c.index;
        EXPECT_EQ(b->activeSelf(), c.b) << c.index;
    }
}

TEST(ToolsTest, TheHandsHearTheItemSignalOnlyWhileEnabled) {
    Testing::HeadlessApp app;
    // The test never hands this bus to the view, so the bus is initialised before the scene is
    // loaded and its first frame runs.
    TemplateEvents::EventManager bus;
    bus.Init();
    app.LoadScene("Hands",
                  R"({"objects": [{"name": "Hands", "components": [{"type": "Core.Items.ItemInHandsView",
        "fields": {"m_InstumentObject": "Hands/Holder", "m_Instruments": ["Hands/Holder/A", "Hands/Holder/B"]}}],
      "children": [{"name": "Holder", "children": [{"name": "A"}, {"name": "B", "active": false}]}]}]})");
    app.Frames(1);
    auto* view = app.Find("Hands")->GetComponent<ItemInHandsView>();
    auto* a = app.Find("Hands/Holder/A");
    auto* b = app.Find("Hands/Holder/B");
    bus.TriggerEvent<Core::Items::OnItemChange, int32_t>(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // Model B is showing at this point, so a view that still listened would swap to A on the next
    // signal and fail both checks.
    view->SetEnabled(false);
    bus.TriggerEvent<Core::Items::OnItemChange, int32_t>(0);
    EXPECT_FALSE(a->activeSelf()) << "a disabled view does not listen";
    EXPECT_TRUE(b->activeSelf());
    view->SetEnabled(true);
    bus.TriggerEvent<Core::Items::OnItemChange, int32_t>(0);
    EXPECT_TRUE(a->activeSelf()) << "enabled again, it listens again";
    EXPECT_FALSE(b->activeSelf());
    // Gone with its object, the view is never called.
    Engine::Destroy(app.Find("Hands"));
    // The frame lets the destruction take effect. The signal after it has no expectation: the test
    // passes if sending it does not reach the destroyed view and crash.
    app.Frames(1);
    bus.TriggerEvent<Core::Items::OnItemChange, int32_t>(1);
}

// The tool models of the shipped player rig that a frame draws, by their path under the hands.
std::set<std::string> ShownTools(Testing::HeadlessApp& app) {
    std::set<std::string> shown;
    for (const char* tool : {"Shovel", "Drill"}) {
        auto* root = app.Find(std::string("Player/Camera/Hands/") + tool);
        // The true also collects renderers on inactive objects; activeInHierarchy then drops those
        // hidden by themselves or by a parent. The entry is made from the tool and the mesh
        // object's own name, so "Shovel/Model/Gold" is reported as "Shovel/Gold".
        for (auto* mesh : root->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
            if (mesh->gameObject().activeInHierarchy()) {
                shown.insert(std::string(tool) + "/" + mesh->gameObject().GetName());
            }
        }
    }
    return shown;
}

// Every options row of the shipped shovel configuration shows its own model in the shipped rig: a shovel
// under the shovel's animated pivot for the shovel rows, a drill under the drill's for the drill rows.
TEST(ToolsTest, TheShippedRigShowsAModelForEveryShovelLevel) {
    const auto rig = Engine::Paths::ReadContent("Templates/Player/Player.json");
    const auto shovel = Engine::Paths::ReadContent("Config/Shovel.json");
    // Both files are dereferenced further down, so a missing one has to end the test here.
    ASSERT_TRUE(rig && shovel);
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    bus.Init();
    app.LoadScene("Rig", R"({"objects": [)" + *rig + "]}");
    app.Frames(1);
    ASSERT_NE(app.Find("Player/Camera/Hands")->GetComponent<ItemInHandsView>(), nullptr);
    EXPECT_EQ(ShownTools(app), (std::set<std::string>{"Shovel/Wood"}))
        << "a new player holds the first shovel";
    const auto options = nlohmann::json::parse(*shovel)["options"];
    ASSERT_EQ(options.size(), 7u);
    // Collects the models of the earlier rows; a failed insert means that two rows would look the
    // same in the hands.
    std::set<std::string> seen;
    for (const auto& row : options) {
        const int32_t view = row["view_id"].get<int32_t>();
        bus.TriggerEvent<Core::Items::OnItemChange, int32_t>(view);
        const auto shown = ShownTools(app);
        ASSERT_EQ(shown.size(), 1u) << "view " << view;
        // Method 2 marks a drill row, any other value a shovel row. The rfind with position 0 is a
        // prefix test: "Drill/Turbo" gives 0 for "Drill/", and a name with another beginning gives
        // npos.
        const std::string tool = row["method"].get<int>() == 2 ? "Drill/" : "Shovel/";
        EXPECT_EQ(shown.begin()->rfind(tool, 0), 0u) << "view " << view << " shows " << *shown.begin();
        EXPECT_TRUE(seen.insert(*shown.begin()).second) << "view " << view << " repeats " << *shown.begin();
        // The parent of the shovel models is itself switched off from view 5 on, so for the drill
        // views it is not only the single shovel models that disappear.
        EXPECT_EQ(app.Find("Player/Camera/Hands/Shovel/Model")->activeSelf(), view < 5) << view;
    }
    // An index past the models hides every tool; the tool keys' indexes 0 to 2 are the first three models.
    bus.TriggerEvent<Core::Items::OnItemChange, int32_t>(7);
    EXPECT_TRUE(ShownTools(app).empty());
    // Coming right after the index that hid everything, this also shows that the view recovers
    // from it.
    bus.TriggerEvent<Core::Items::OnItemChange, int32_t>(2);
    EXPECT_EQ(ShownTools(app), (std::set<std::string>{"Shovel/Steel"}));
}

// The view switches the models under the pivots the animators move, never the animators' own objects:
// the dig and drill clips still reach the shown model, and an animator keeps running while its tool is
// hidden.
TEST(ToolsTest, TheShippedToolAnimationsMoveTheShownModel) {
    const auto rig = Engine::Paths::ReadContent("Templates/Player/Player.json");
    ASSERT_TRUE(rig);
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    bus.Init();
    app.LoadScene("Rig", R"({"objects": [)" + *rig + "]}");
    app.Frames(1);
    // The view index to send, the object with the animator, the clip to play and the model that
    // should move with it.
    struct Case {
        int32_t view;
        const char* animator;
        const char* state;
        const char* model;
    };
    // One case for each animator: view 3 is a shovel and view 6 a drill.
    for (const Case c : {Case{3, "Shovel", "ShavelAnimation_Dig", "Shovel/Model/Gold"},
                         Case{6, "Drill", "DrillelAnimation_Dig", "Drill/Model/Turbo"}}) {
        bus.TriggerEvent<Core::Items::OnItemChange, int32_t>(c.view);
        auto* tool = app.Find(std::string("Player/Camera/Hands/") + c.animator);
        auto* model = app.Find(std::string("Player/Camera/Hands/") + c.model);
        ASSERT_TRUE(tool && model);
        ASSERT_TRUE(model->activeInHierarchy()) << c.model;
        EXPECT_TRUE(tool->GetComponent<Engine::Animator>()->isActiveAndEnabled()) << c.animator;
        // The world position is taken, so movement of any pivot above the model counts even though
        // the model's local position stays the same.
        const Engine::Vector3 before = model->transform().position();
        tool->GetComponent<Engine::Animator>()->Play(c.state, -1, 0);
        app.Seconds(0.1);
        const Engine::Vector3 after = model->transform().position();
        // The small threshold only separates real movement from rounding error; how far the clip
        // moves the model is not checked.
        EXPECT_GT(glm::length(after - before), 1e-4f) << c.state << " moves " << c.model;
    }
    // The drill's models hide under a shovel view, and its animator still runs.
    bus.TriggerEvent<Core::Items::OnItemChange, int32_t>(0);
    // Turbo was the model shown by the last case, so this signal really has to hide it.
    EXPECT_FALSE(app.Find("Player/Camera/Hands/Drill/Model/Turbo")->activeInHierarchy());
    EXPECT_TRUE(
        app.Find("Player/Camera/Hands/Drill")->GetComponent<Engine::Animator>()->isActiveAndEnabled());
}

// The scene gets a second InventoryController that has a lamp template, since the fixture's own
// one is set up with a bomb only.
TEST(ToolsTest, ALampIsPlacedOnTheAimedSurfaceUpAlongItsNormal) {
    ItemsFixture f(R"(,
  {"name": "Lamps", "components": [{"type": "Core.Items.InventoryController",
      "fields": {"m_LighterItem": "Lamps/LampTemplate:Core.Items.Lighter.LighterItem"}}],
   "children": [{"name": "LampTemplate", "active": false, "components": [
       {"type": "Engine.Light", "fields": {"m_Type": 2}}, {"type": "Core.Items.Lighter.LighterItem"}]}]})");
    // Start initialises the fixture's own inventory; the one on "Lamps" needs its own Initing
    // below.
    f.Start(0, 0);
    auto* lamps = f.app().Find("Lamps")->GetComponent<Core::Items::InventoryController>();
    (void)lamps->Initing();
    // Looking straight down at the flat ground 1.6 below the camera, away from the player's capsule.
    f.app().Find("Player/Camera")->transform().SetPosition({3, 1.6f, 3});
    f.app().Find("Player/Camera")->transform().SetRotation(Engine::Math::Euler({90, 0, 0}));
    lamps->Lamp();
    ASSERT_EQ(lamps->PointLights().Count(), 1u);
    // The controller hands out its lights by their interface, so a cast is needed to reach the
    // lamp's transform.
    auto* lamp = dynamic_cast<Core::Items::Lighter::LighterItem*>(lamps->PointLights().Lights()[0]);
    ASSERT_TRUE(lamp);
    EXPECT_NEAR(lamp->transform().position().y, 0, 0.3);
    // Turns the lamp's local up axis into world space. On flat ground it should match (0, 1, 0); a
    // y above 0.9 allows a tilt of about 25 degrees.
    const Engine::Vector3 up = lamp->transform().rotation() * Engine::Vector3(0, 1, 0);
    EXPECT_GT(up.y, 0.9f);
    // Looking up at the sky: nothing to stick to.
    f.app().Find("Player/Camera")->transform().SetRotation(Engine::Math::Euler({-90, 0, 0}));
    lamps->Lamp();
    // The count is still 1 from the first lamp, so the second call added nothing.
    EXPECT_EQ(lamps->PointLights().Count(), 1u);
}

} // namespace
