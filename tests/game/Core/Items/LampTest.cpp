#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Spawner/ObjectDestroyer.h"
#include "Core/Items/Lighter/IPointLight.h"
#include "Core/Items/Lighter/LighterItem.h"
#include "Core/Items/Lighter/PointLightController.h"
#include "HeadlessApp.h"
#include "../Player/PlayerFixture.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/terrain/TerrainRuntime.h"

namespace {

using Core::Items::Lighter::IPointLight;
using Core::Items::Lighter::LighterItem;
using Core::Items::Lighter::PointLightController;

// A light that only remembers whether it is lit; its object is a real one, so that its removal shows.
class FakeLight final : public IPointLight {
public:
    explicit FakeLight(Engine::Object* self) : m_Self(self) {}
    void SwitchOn() override { lit = true; }
    void SwitchOff() override { lit = false; }
    Engine::Object* GetSelf() override { return m_Self.Get(); }
    bool IsDestroying() const override { return destroying; }

    bool lit = true;
    bool destroying = false;

private:
    Engine::Ref<Engine::Object> m_Self;
};

class LightsTest : public ::testing::Test {
protected:
    LightsTest() {
        std::string scene = R"({"objects": [)";
        for (int i = 0; i < 42; ++i) {
            scene += i ? R"(,{"name": ")" : R"({"name": ")";
            scene += Name(i);
            scene += "\"}";
        }
        app.LoadScene("Lamps", scene + "]}");
        for (int i = 0; i < 42; ++i) {
            lights.push_back(std::make_unique<FakeLight>(app.Find(Name(i))));
        }
    }
    // Built front to back: GCC 12 at -O3 reports inserting at the front of a string as an overflow.
    static std::string Name(int i) {
        std::string name = "L";
        name += std::to_string(i);
        return name;
    }
    // The lit ones among the first `added`.
    std::vector<int> Lit(size_t added) const {
        std::vector<int> out;
        for (size_t i = 0; i < added; ++i) {
            if (lights[i]->lit) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    }

    Testing::HeadlessApp app;
    std::vector<std::unique_ptr<FakeLight>> lights;
    PointLightController controller;
};

TEST_F(LightsTest, FromTheFifthLampOnOnlyTheFourNewestStayLit) {
    for (int i = 0; i < 4; ++i) {
        controller.Add(lights[static_cast<size_t>(i)].get());
    }
    EXPECT_EQ(Lit(4), (std::vector<int>{0, 1, 2, 3}));
    controller.Add(lights[4].get());
    EXPECT_EQ(Lit(5), (std::vector<int>{1, 2, 3, 4}));
    controller.Add(lights[5].get());
    EXPECT_EQ(Lit(6), (std::vector<int>{2, 3, 4, 5}));
    // A removal lights the five newest that are not on their way out.
    // Lamp 1 (dark) is on its way out: it stays dark, the older lamp 0 is lit in its place.
    lights[1]->destroying = true;
    controller.Remove(lights[5].get());
    EXPECT_EQ(controller.Count(), 5u);
    EXPECT_EQ(Lit(5), (std::vector<int>{0, 2, 3, 4}));
}

TEST_F(LightsTest, TheFortyFirstLampRemovesTheFirst) {
    for (size_t i = 0; i < 41; ++i) {
        controller.Add(lights[i].get());
    }
    EXPECT_EQ(controller.Count(), 40u);
    EXPECT_EQ(controller.Lights().front(), lights[1].get());
    app.Frames(1);
    EXPECT_FALSE(app.Find("L0"));
    EXPECT_TRUE(app.Find("L1"));
}

// A lamp on the flat ground of the player scene, and one on a stone of the "Default" layer.
const char* const kLamps = R"(,
  {"name": "Lamp", "position": {"x": 3, "y": 0, "z": 3},
   "components": [{"type": "Engine.Light", "fields": {"m_Type": 2}}, {"type": "Core.Items.Lighter.LighterItem"}]})";

TEST(LampTest, ALampWhoseGroundIsDugAwayFlickersFallsAndIsGone) {
    Testing::PlayerFixture f(kLamps);
    auto controller = std::make_shared<PointLightController>();
    Engine::Ref<LighterItem> lamp(f.app().Find("Lamp")->GetComponent<LighterItem>());
    lamp->Init(std::make_shared<Common::Spawner::ObjectDestroyer>(), controller);
    controller->Add(lamp.Get());
    f.app().Frames(5);
    EXPECT_FALSE(lamp->IsFalling());
    f.terrain().Carve({3, 0, 3}, Engine::Terrain::BrushKind::Sphere, Engine::Terrain::ActionKind::Dig, 0, 1, 5);
    f.app().Frames(1);
    ASSERT_TRUE(lamp);
    EXPECT_TRUE(lamp->IsFalling());
    EXPECT_TRUE(lamp->IsDestroying());
    EXPECT_TRUE(lamp->gameObject().GetComponent<Engine::Rigidbody>());
    // Nine steps of 0.03 s, ending dark; gone three seconds later.
    f.app().Seconds(0.4);
    ASSERT_TRUE(lamp);
    EXPECT_FLOAT_EQ(lamp->gameObject().GetComponent<Engine::Light>()->intensity(), 0);
    f.app().Seconds(2.5);
    EXPECT_TRUE(lamp);
    f.app().Seconds(1);
    EXPECT_FALSE(lamp);
    EXPECT_EQ(controller->Count(), 0u);
}

TEST(LampTest, AHiddenLampWithoutSupportIsRemovedInsteadOfLit) {
    Testing::PlayerFixture f(kLamps);
    auto controller = std::make_shared<PointLightController>();
    Engine::Ref<LighterItem> lamp(f.app().Find("Lamp")->GetComponent<LighterItem>());
    lamp->Init(std::make_shared<Common::Spawner::ObjectDestroyer>(), controller);
    controller->Add(lamp.Get());
    lamp->SwitchOff();
    EXPECT_FALSE(lamp->gameObject().activeSelf());
    // Nothing of the "Default" layer is near: lighting it again removes it.
    lamp->SwitchOn();
    f.app().Frames(1);
    EXPECT_FALSE(lamp);
    EXPECT_EQ(controller->Count(), 0u);
}

} // namespace
