#include <gtest/gtest.h>

#include "Core/Items/Lighter/LighterItem.h"
#include "Core/Items/Lighter/PointLightController.h"
#include "HeadlessApp.h"
#include "ItemsFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace {

using Core::Items::ItemInHandsView;
using Testing::ItemsFixture;

TEST(ToolsTest, NextToolWrapsFromThreeToOneAndTellsTheIndex) {
    ItemsFixture f;
    f.Start(0, 0);
    EXPECT_EQ(f.inventory->GetTool(), 1);
    f.inventory->NextTool();
    f.inventory->NextTool();
    f.inventory->NextTool();
    EXPECT_EQ(f.inventory->GetTool(), 1);
    EXPECT_EQ(f.itemChanges, (std::vector<int32_t>{1, 2, 0}));
}

TEST(ToolsTest, TheNumberKeysPickATool) {
    ItemsFixture f;
    f.Start(0, 0);
    for (const int key : {'3', '1', '2'}) {
        Engine::Input::FeedKey(key, true);
        f.app().Frames(1);
        Engine::Input::FeedKey(key, false);
        f.app().Frames(1);
        EXPECT_EQ(f.inventory->GetTool(), key - '0');
    }
    EXPECT_EQ(f.itemChanges, (std::vector<int32_t>{2, 0, 1}));
}

TEST(ToolsTest, TheHandsShowTheModelOfTheItemIndex) {
    Testing::HeadlessApp app;
    app.LoadScene("Hands", R"({"objects": [{"name": "Hands", "components": [{"type": "Core.Items.ItemInHandsView",
        "fields": {"m_InstumentObject": "Hands/Holder", "m_Instruments": ["Hands/Holder/A", "Hands/Holder/B"]}}],
      "children": [{"name": "Holder", "children": [{"name": "A"}, {"name": "B", "active": false}]}]}]})");
    app.Frames(1);
    auto* view = app.Find("Hands")->GetComponent<ItemInHandsView>();
    auto* holder = app.Find("Hands/Holder");
    auto* a = app.Find("Hands/Holder/A");
    auto* b = app.Find("Hands/Holder/B");
    struct Case {
        int32_t index;
        bool holder, a, b;
    };
    for (const Case c : {Case{1, true, false, true}, Case{0, true, true, false}, Case{2, true, false, false},
                         Case{5, false, false, false}, Case{-1, true, false, false}, Case{4, true, false, false}}) {
        view->OnItemChange(c.index);
        EXPECT_EQ(holder->activeSelf(), c.holder) << c.index;
        EXPECT_EQ(a->activeSelf(), c.a) << c.index;
        EXPECT_EQ(b->activeSelf(), c.b) << c.index;
    }
}

TEST(ToolsTest, ALampIsPlacedOnTheAimedSurfaceUpAlongItsNormal) {
    ItemsFixture f(R"(,
  {"name": "Lamps", "components": [{"type": "Core.Items.InventoryController",
      "fields": {"m_LighterItem": "Lamps/LampTemplate:Core.Items.Lighter.LighterItem"}}],
   "children": [{"name": "LampTemplate", "active": false, "components": [
       {"type": "Engine.Light", "fields": {"m_Type": 2}}, {"type": "Core.Items.Lighter.LighterItem"}]}]})");
    f.Start(0, 0);
    auto* lamps = f.app().Find("Lamps")->GetComponent<Core::Items::InventoryController>();
    (void)lamps->Initing();
    // Looking straight down at the flat ground 1.6 below the camera, away from the player's capsule.
    f.app().Find("Player/Camera")->transform().SetPosition({3, 1.6f, 3});
    f.app().Find("Player/Camera")->transform().SetRotation(Engine::Math::Euler({90, 0, 0}));
    lamps->Lamp();
    ASSERT_EQ(lamps->PointLights().Count(), 1u);
    auto* lamp = dynamic_cast<Core::Items::Lighter::LighterItem*>(lamps->PointLights().Lights()[0]);
    ASSERT_TRUE(lamp);
    EXPECT_NEAR(lamp->transform().position().y, 0, 0.3);
    const Engine::Vector3 up = lamp->transform().rotation() * Engine::Vector3(0, 1, 0);
    EXPECT_GT(up.y, 0.9f);
    // Looking up at the sky: nothing to stick to.
    f.app().Find("Player/Camera")->transform().SetRotation(Engine::Math::Euler({-90, 0, 0}));
    lamps->Lamp();
    EXPECT_EQ(lamps->PointLights().Count(), 1u);
}

} // namespace
