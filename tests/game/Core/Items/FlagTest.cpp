/*
 * Follows the player's flags from placing through saving and restoring to falling. A ray from the
 * camera finds the spot on the terrain, the controller builds the next configured model there, and
 * an entry with id, model key and location goes into the save. When a flag loses its support it
 * falls, its entry leaves the save at once and the object goes some seconds later. At a start the
 * saved entries are built again if their model, position and location allow it. Tests set up the
 * save, and the location where it matters, before Start, since that is when they are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "../Player/PlayerFixture.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Core/Flags/FlagController.h"
#include "Core/Flags/FlagView.h"
#include "Core/Locations/LocationsController.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/terrain/TerrainRuntime.h"

namespace {

using Core::Flags::FlagController;
using Core::Flags::FlagPositionInfo;
using Core::Flags::FlagView;

// The box is 1 high and centred at 0.5, so the flag's origin is at its foot and a saved position
// is a point on the ground. The name becomes the object's name, by which a test can tell the
// models apart.
std::string FlagTemplate(const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "components": [
      {"type": "Engine.BoxCollider", "fields": {"m_Size": {"x": 0.2, "y": 1, "z": 0.2}, "m_Center": {"x": 0, "y": 0.5, "z": 0}}},
      {"type": "Core.Flags.FlagView", "fields": {"m_CheckRadius": {"x": 0.6, "y": 0.6, "z": 0.6}}}]})";
}

class FlagTest : public ::testing::Test {
protected:
    FlagTest()
        : f(R"(, {"name": "Look", "components": [{"type": "Trevik.CameraLook"}]},
               {"name": "Flags", "components": [{"type": "Core.Flags.FlagController"}]},
               {"name": "Rock", "position": {"x": -5, "y": 0.5, "z": -5}, "components": [{"type": "Engine.BoxCollider"}]})") {
        f.app().AddContent("Templates/Flags/A.json", FlagTemplate("FlagA"));
        f.app().AddContent("Templates/Flags/B.json", FlagTemplate("FlagB"));
        // Evil can be loaded and is in the catalogue like the other two, but the flag config below
        // leaves it out. That makes the config the one thing that can refuse it.
        f.app().AddContent("Templates/Flags/Evil.json", FlagTemplate("Evil"));
        auto& catalogue = Engine::Assets::ContentCatalogue::Instance();
        // The catalogue is one shared instance, so it is emptied before it is filled and again in
        // the destructor; otherwise these keys would carry over into other tests.
        catalogue.Reset();
        for (const char* key : {"A", "B", "Evil"}) {
            catalogue.Add(std::string("Flags/") + key, std::string("Templates/Flags/") + key + ".json",
                          Engine::Assets::AssetKind::Template);
        }
        flags = f.app().Find("Flags")->GetComponent<FlagController>();
        flags->m_AssetLoader = &loader;
        flags->m_FlagSave = &save;
        flags->m_FlagConfig = Core::Flags::FlagConfig{{"Flags/A", "Flags/B"}};
    }
    ~FlagTest() override { Engine::Assets::ContentCatalogue::Instance().Reset(); }

    // The controller may need some frames after Initing before it reports itself started, so this
    // waits for up to 30. A failed ASSERT here ends this helper, not the test that called it.
    void Start() {
        (void)flags->Initing();
        for (int i = 0; i < 30 && !flags->IsStarted(); ++i) {
            f.app().Frames(1);
        }
        ASSERT_TRUE(flags->IsStarted());
    }
    // The camera over (x, z), looking straight down.
    void Aim(float x, float z) {
        auto& camera = f.app().Find("Player/Camera")->transform();
        camera.SetPosition({x, 1.6f, z});
        camera.SetRotation(Engine::Math::Euler({90, 0, 0}));
    }
    std::vector<FlagView*> Standing() const { return Engine::FindObjectsOfType<FlagView>(false); }
    // Ids come out in saved order, so a test sees which entry left and that new ones go to the
    // end.
    std::vector<int32_t> SavedIds() const {
        std::vector<int32_t> out;
        for (const auto& info : save.flag_positions) {
            out.push_back(info.id);
        }
        return out;
    }
    void DigUnder(float x, float z) {
        f.terrain().Carve({x, 0, z}, Engine::Terrain::BrushKind::Sphere, Engine::Terrain::ActionKind::Dig, 0, 1, 5);
        // The frames give flags above the hole time to notice that their ground is gone.
        f.app().Frames(2);
    }

    Testing::PlayerFixture f;
    ResourceManager::AssetLoader loader{std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
                                        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    Core::Flags::FlagSave save;
    // Belongs to the scene inside f, like the other components.
    FlagController* flags = nullptr;
};

TEST_F(FlagTest, PlacedFlagsCycleTheModelsAndAreSavedWhereTheyStand) {
    Start();
    // Three spots for two models, so the third flag has to wrap round to the first: A, B, A.
    const float spots[3][2] = {{3, 3}, {-3, 3}, {3, -3}};
    for (const auto& spot : spots) {
        Aim(spot[0], spot[1]);
        flags->SpawnFlag();
    }
    ASSERT_EQ(save.flag_positions.size(), 3u);
    EXPECT_EQ(save.flag_positions[0].prefabKey, "Flags/A");
    EXPECT_EQ(save.flag_positions[1].prefabKey, "Flags/B");
    EXPECT_EQ(save.flag_positions[2].prefabKey, "Flags/A");
    EXPECT_EQ(SavedIds(), (std::vector<int32_t>{0, 1, 2}));
    // The tolerance is wide because the flag stands where the ray met the terrain surface, not at
    // an exact height of 0.
    EXPECT_NEAR(glm::distance(save.flag_positions[1].position, Engine::Vector3(-3, 0, 3)), 0, 0.3);
    EXPECT_EQ(Standing().size(), 3u);
    // A few more frames show that a flag just placed finds its support and doesn't fall on its
    // own.
    f.app().Frames(3);
    EXPECT_EQ(Standing().size(), 3u);
}

TEST_F(FlagTest, ARayThatMissesTheTerrainPlacesNothing) {
    Start();
    // The rock is on the default layer, not the terrain's; the sky holds nothing.
    Aim(-5, -5);
    flags->SpawnFlag();
    auto& camera = f.app().Find("Player/Camera")->transform();
    camera.SetPosition({3, 1.6f, 3});
    // A pitch of -90 turns the camera straight up.
    camera.SetRotation(Engine::Math::Euler({-90, 0, 0}));
    flags->SpawnFlag();
    EXPECT_TRUE(save.flag_positions.empty());
    EXPECT_TRUE(Standing().empty());
}

TEST_F(FlagTest, AFallingFlagDropsOnlyItsOwnEntryAndANewFlagTakesAFreshId) {
    Start();
    Aim(3, 3);
    flags->SpawnFlag();
    Aim(-3, 3);
    flags->SpawnFlag();
    Aim(3, -3);
    flags->SpawnFlag();
    // The flag at (3, 3) was placed first and has id 0, so the ids 1 and 2 remain.
    DigUnder(3, 3);
    EXPECT_EQ(SavedIds(), (std::vector<int32_t>{1, 2}));
    // Two entries are saved, but id 2 is taken: the new flag is 3.
    Aim(-3, -3);
    flags->SpawnFlag();
    EXPECT_EQ(SavedIds(), (std::vector<int32_t>{1, 2, 3}));
    DigUnder(3, -3);
    EXPECT_EQ(SavedIds(), (std::vector<int32_t>{1, 3}));
    // The fallen flags are gone three seconds after they fall.
    f.app().Seconds(3.5);
    // Four flags were placed and two lost their ground, which leaves two.
    EXPECT_EQ(Standing().size(), 2u);
}

TEST_F(FlagTest, SavedFlagsComeBackAndOnlyTheConfiguredModelsAreMade) {
    const auto turn = Engine::Math::Euler({0, 45, 0});
    // One good entry and three that must not be built: a model in the catalogue but not in the
    // config, a template path in place of a flag key, and a position with NaN.
    save.flag_positions = {FlagPositionInfo(4, {3, 0, 3}, turn, "Flags/B"),
                           FlagPositionInfo(5, {-3, 0, 3}, turn, "Flags/Evil"),
                           FlagPositionInfo(6, {-3, 0, -3}, turn, "Templates/UI/MainWindow.json"),
                           FlagPositionInfo(7, {NAN, 0, 3}, turn, "Flags/A")};
    Start();
    const auto standing = Standing();
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(standing[0]->Id, 4);
    // Tests for a name that starts with FlagB, so anything appended to the name when the object is
    // made does no harm.
    EXPECT_EQ(standing[0]->gameObject().name().rfind("FlagB", 0), 0u);
    EXPECT_NEAR(glm::distance(standing[0]->transform().position(), Engine::Vector3(3, 0, 3)), 0, 1e-4);
    EXPECT_TRUE(f.app().log().Contains("\"Flags/Evil\""));
    EXPECT_TRUE(f.app().log().Contains("\"Templates/UI/MainWindow.json\""));
    // Restoring adds no entries; a fallen flag does not come back at the next start.
    EXPECT_EQ(save.flag_positions.size(), 4u);
    DigUnder(3, 3);
    // Entry 4 goes because its flag fell. The entries that could not be built stay in the save.
    EXPECT_EQ(SavedIds(), (std::vector<int32_t>{5, 6, 7}));
}

TEST_F(FlagTest, TheQKeyPlacesAFlagOnlyOnceTheControllerHasStarted) {
    // The camera already points at good ground, so the first press fails only because the
    // controller has not started; the same press works after Start.
    Aim(3, 3);
    Engine::Input::FeedKey('q', true);
    f.app().Frames(1);
    Engine::Input::FeedKey('q', false);
    f.app().Frames(1);
    EXPECT_TRUE(save.flag_positions.empty());
    Start();
    Engine::Input::FeedKey('q', true);
    f.app().Frames(1);
    Engine::Input::FeedKey('q', false);
    f.app().Frames(1);
    EXPECT_EQ(save.flag_positions.size(), 1u);
}

TEST_F(FlagTest, EachLocationBuildsOnlyItsOwnFlagsAndKeepsTheOthersSaved) {
    // An entry written before flags knew their location belongs to location 1; this one stands in the air
    // of the scene at hand, so building it here would drop it.
    Common::Serialization::JsonMemorySerializer serializer;
    auto loaded = serializer.Load<Core::Flags::FlagSave>(R"({"flag_positions": [
        {"id": 4, "rotation": {"w": 1, "x": 0, "y": 0, "z": 0}, "position": {"x": 3, "y": 5, "z": 3}, "prefabKey": "Flags/A"},
        {"id": 9, "rotation": {"w": 1, "x": 0, "y": 0, "z": 0}, "position": {"x": -3, "y": 0, "z": 3}, "prefabKey": "Flags/B",
         "location_id": 2}]})");
    ASSERT_TRUE(loaded.IsExist());
    save = loaded.Object();
    ASSERT_EQ(save.flag_positions.size(), 2u);
    // The entry's JSON has no location_id, so 1 here is what loading fills in.
    EXPECT_EQ(save.flag_positions[0].location_id, 1);
    Core::Locations::Data::Save::LocationsSave locationsSave;
    // Set before Start, which picks the flags to build by the current location.
    locationsSave.current_location = 2;
    auto* locations = f.app().Find("Flags")->AddComponent<Core::Locations::LocationsController>();
    locations->m_LocationsSave = &locationsSave;
    flags->m_LocationsController = Engine::Ref<Core::Locations::LocationsController>(locations);
    Start();
    // Time enough for an unsupported flag to fall. Had entry 4 been built at its height of 5, it
    // would have dropped out of the save by now.
    f.app().Frames(5);
    const auto standing = Standing();
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(standing[0]->Id, 9);
    EXPECT_EQ(SavedIds(), (std::vector<int32_t>{4, 9})) << "location 1's flag waits for location 1";
    // A new flag here is this location's and takes an id no saved flag carries.
    Aim(3, -3);
    flags->SpawnFlag();
    ASSERT_EQ(save.flag_positions.size(), 3u);
    // One past 9, the highest id in the save. The number of entries, 2, plays no part, so removed
    // flags can't cause a clash.
    EXPECT_EQ(save.flag_positions[2].id, 10);
    EXPECT_EQ(save.flag_positions[2].location_id, 2);
    // A fall drops this location's entry only.
    DigUnder(-3, 3);
    // The dug spot is where flag 9 stood; entry 4, of location 1, is left alone.
    EXPECT_EQ(SavedIds(), (std::vector<int32_t>{4, 10}));
    const std::string text = serializer.Save(save);
    EXPECT_NE(text.find("\"location_id\": 2"), std::string::npos) << text;
}

TEST_F(FlagTest, AFlagFallsWhenWhatHeldItGoesOrWhenItIsMovedOffIt) {
    Start();
    Engine::Object* ledge = Engine::Object::Create("Ledge");
    // The ledge has to be on the terrain layer to count as ground for a flag.
    ledge->SetLayer(Engine::Layers::Terrain);
    ledge->transform().SetPosition({5, 2.5f, 5});
    ledge->AddComponent<Engine::BoxCollider>();
    // This overload takes position, rotation, id and model key directly, with no camera ray. The
    // quaternion is given w first, so (1, 0, 0, 0) means no turn.
    auto* onLedge = flags->SpawnFlag({5, 3, 5}, Engine::Quaternion(1, 0, 0, 0), 1, "Flags/A");
    auto* onGround = flags->SpawnFlag({-3, 0, -3}, Engine::Quaternion(1, 0, 0, 0), 2, "Flags/B");
    ASSERT_TRUE(onLedge && onGround);
    // Both flags must first be seen standing, so that the falls below can be put down to what the
    // test does next.
    f.app().Frames(3);
    EXPECT_FALSE(onLedge->IsFalling());
    EXPECT_FALSE(onGround->IsFalling());
    // The support goes without any digging, so a flag must notice more than terrain carves. The
    // flag on the ground is the control and must not react.
    Engine::Destroy(ledge);
    f.app().Frames(2);
    EXPECT_TRUE(onLedge->IsFalling()) << "its support went";
    EXPECT_FALSE(onGround->IsFalling());
    // Here the ground stays as it was and the flag itself moves, to 4 units up.
    onGround->transform().SetPosition({-3, 4, -3});
    f.app().Frames(1);
    EXPECT_TRUE(onGround->IsFalling()) << "moved into the air";
}

} // namespace
