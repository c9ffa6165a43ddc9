// The player's saved place: the first placement, restoring, hostile records, the height notification,
// respawns, the daily free reset and its ad path, and the start in a new location.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../Player/PlayerFixture.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/GameSettings/GameSettingsController.h"
#include "Core/Locations/LocationsData.h"
#include "Core/Locations/RespawnPoint.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/PlayerPosition/PlayerPositionController.h"
#include "Core/PlayerPosition/ResetPlayerPositionButton.h"
#include "Core/TerrainSave/TerrainSave.h"
#include "HeadlessApp.h"
#include "TempDir.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/terrain/TerrainRuntime.h"

namespace {

using Core::PlayerPosition::PlayerPositionController;
using Core::PlayerPosition::PlayerPositionSave;

// The text starts with a comma because it is appended to an object list that the fixture's own
// scene text has already opened. The respawn point at (2, 0.5, 3) is turned 90 degrees about y, so
// a test can tell the point's rotation from the player's. Free starts active and Ads inactive, so
// the button shows its free face until a controller swaps them.
const char* kExtra = R"(,
  {"name":"RespawnPoint","position":{"x":2,"y":0.5,"z":3},"rotation":{"x":0,"y":90,"z":0},
   "components":[{"type":"Core.Locations.RespawnPoint"}]},
  {"name":"Settings","components":[{"type":"Core.GameSettings.GameSettingsController"}]},
  {"name":"Ads","components":[{"type":"Core.Ads.GameAdsController"}]},
  {"name":"Reset","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"},
     {"type":"ResetPlayerPositionButton","fields":{"m_FreeView":"Reset/Free","m_AdsView":"Reset/Ads","m_Button":"Reset"}}],
   "children":[{"name":"Free"},{"name":"Ads","active":false}]},
  {"name":"Position","components":[{"type":"Core.PlayerPosition.PlayerPositionController"}]})";

// The controller works on the save through a pointer, so a test shapes the record first, then
// calls Start, and afterwards reads the results both from the player and from the same record.
class PlayerPositionTest : public ::testing::Test {
protected:
    // Only the wiring happens here. Initing is left to Start, because it reads the record and may
    // move the player at once, and each test has to fill the record before that.
    PlayerPositionTest() {
        position = Engine::FindObjectOfType<PlayerPositionController>(true);
        position->m_EventManager = &f.bus();
        position->m_SettingsController = Engine::FindObjectOfType<Core::GameSettings::GameSettingsController>(true);
        position->m_AdsController = Engine::FindObjectOfType<Core::Ads::GameAdsController>(true);
        position->m_Save = &save;
        // Counts the height announcements from before Initing, so the one sent during the first
        // placement is included.
        connection = position->VerticalChange.Connect([this](const Core::PlayerPosition::TransformData&) { ++vertical; });
    }
    // The returned value is dropped. The tests look at the player right after this call without
    // running a frame, so the placement has to be complete when Initing returns.
    void Start() { (void)position->Initing(); }
    [[nodiscard]] Engine::Vector3 Where() { return f.player().transform().position(); }
    // True only after a full swap, with Ads active and Free inactive. If just one of the two views
    // changed, this is false.
    [[nodiscard]] bool AdFace() { return f.app().Find("Reset/Ads")->activeSelf() && !f.app().Find("Reset/Free")->activeSelf(); }

    // Declared first, so the scene exists before the constructor body searches it, and it is
    // destroyed last, after the connection that leads into its controller.
    Testing::PlayerFixture f{kExtra};
    PlayerPositionController* position = nullptr;
    PlayerPositionSave save;
    Engine::ScopedConnection connection;
    int vertical = 0;
};

TEST_F(PlayerPositionTest, ANewSavePlacesThePlayerAtTheRespawnPointWithItsOwnRotation) {
    // Taken before Start to show that placing the player changes the position alone. The later
    // check uses the absolute dot product because q and -q are the same rotation. For an unrotated
    // player, taking over the point's 90 degrees would give about 0.707 instead of 1.
    const Engine::Quaternion before = f.player().transform().rotation();
    save.WhenCreateNewData();
    Start();
    EXPECT_NEAR(glm::distance(Where(), Engine::Vector3(2, 0.5f, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(glm::dot(f.player().transform().rotation(), before)), 1.0f, 1e-5f);
    // Initing clears the flag once the player is placed, so a later start restores the saved place
    // instead of respawning again.
    EXPECT_FALSE(save.m_IsNewData);
    EXPECT_TRUE(save.m_ResetDate.IsCompleted()) << "the first reset is free";
    EXPECT_FALSE(AdFace());
    EXPECT_EQ(vertical, 1) << "a respawn always announces the height";
}

TEST_F(PlayerPositionTest, ASavedPlaceIsRestoredAndAHostileOneCountsAsNew) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        bool restored;
    };
    // Quaternions are written w first, so {1, 0, 0, 0} is no rotation. {0, 0, 0, 2} has length 2
    // and is accepted after normalising, whereas a zero quaternion has no direction to normalise
    // and makes the whole record unusable, even with a good position. The limits are tried from
    // both sides: z = 7.9 is accepted and z = -8.5 refused, y = -11.9 accepted and y = -12.5
    // refused.
    for (const Case& c :
         {Case{{5, 1, -4}, {1, 0, 0, 0}, true}, Case{{5, 1, -4}, {0, 0, 0, 2}, true},
          Case{{inf, 1, 0}, {1, 0, 0, 0}, false}, Case{{0, nan, 0}, {1, 0, 0, 0}, false},
          Case{{1, 1, 1}, {0, 0, 0, 0}, false}, Case{{1, 1, 1}, {nan, 0, 0, 0}, false},
          // Finite but outside the terrain's extent (x, z in -8..8, y in -12..8).
          Case{{-7.9f, -11.9f, 7.9f}, {1, 0, 0, 0}, true}, Case{{1e7f, 1, 0}, {1, 0, 0, 0}, false},
          Case{{0, 1e38f, 0}, {1, 0, 0, 0}, false}, Case{{0, 1, -8.5f}, {1, 0, 0, 0}, false},
          Case{{0, -12.5f, 0}, {1, 0, 0, 0}, false}}) {
        save = PlayerPositionSave();
        save.m_Position = c.position;
        save.m_Rotation = c.rotation;
        save.m_ResetDate = Utils::Timer::RefTimer(0);
        // The same controller is initialised again for each case, and the player stays where the
        // previous case left it. The first refused case therefore starts from (5, 1, -4) and has
        // to move the player to the respawn point.
        Start();
        const Engine::Vector3 expected = c.restored ? c.position : Engine::Vector3(2, 0.5f, 3);
        EXPECT_NEAR(glm::distance(Where(), expected), 0.0f, 1e-4f) << c.position.x;
        EXPECT_NEAR(glm::length(f.player().transform().rotation()), 1.0f, 1e-5f) << "normalised";
        EXPECT_TRUE(std::isfinite(save.m_Position.x) && std::isfinite(save.m_Position.y));
        // After a refusal the record holds the respawn point (2, 0.5, 3), so the unusable values
        // are not carried into the next save.
        EXPECT_NEAR(glm::distance(save.m_Position, expected), 0.0f, 1e-4f) << "the save holds the place used";
    }
    // Checked once after the loop, so it proves that a refusal is logged, not that each refused
    // case writes its own line.
    EXPECT_TRUE(f.app().log().Contains("[PlayerPositionController] the saved place is not usable"));
}

TEST_F(PlayerPositionTest, TheHeightIsAnnouncedOnlyWhenThePlayerMoves) {
    save.WhenCreateNewData();
    Start();
    // Drops the announcement made by the first placement, so the counts below come from Update and
    // the respawn alone.
    vertical = 0;
    for (int i = 0; i < 5; ++i) {
        position->Update();
    }
    EXPECT_EQ(vertical, 0) << "standing still";
    // From x = 2 to x = 5 at the same height: a large move, but only a change in y counts for the
    // announcement.
    f.Teleport(Where() + Engine::Vector3(3, 0, 0));
    position->Update();
    EXPECT_EQ(vertical, 0) << "sideways";
    f.Teleport(Where() + Engine::Vector3(0, 0.0005f, 0));
    position->Update();
    EXPECT_EQ(vertical, 0) << "under 0.001";
    // This step of 0.002 is over the 0.001 threshold by itself, and it is 0.0025 when the earlier
    // unannounced 0.0005 is added, so the result is the same whether heights are compared with the
    // last frame or with the last announcement.
    f.Teleport(Where() + Engine::Vector3(0, 0.002f, 0));
    position->Update();
    EXPECT_EQ(vertical, 1);
    EXPECT_NEAR(glm::distance(save.m_Position, Where()), 0.0f, 1e-5f) << "written every frame";
    // The death signal is handled inside the trigger call, with no Update in between. The player
    // goes from about (5, 0.5025, 3) back to the respawn point, which adds exactly one
    // announcement.
    f.bus().TriggerEvent<Core::PlayerDead::OnPlayerDead>();
    EXPECT_EQ(vertical, 2);
    EXPECT_NEAR(glm::distance(Where(), Engine::Vector3(2, 0.5f, 3)), 0.0f, 1e-4f);
}

TEST_F(PlayerPositionTest, TheFreeResetStartsADayOfAdResetsAndAnAdResetLeavesTheTimer) {
    save.WhenCreateNewData();
    Start();
    // Moves the player away from the respawn point, otherwise a reset that did nothing would pass
    // the distance check.
    f.Teleport({7, 0.5f, 7});
    // A new record's timer counts as completed, so this click takes the free path: it respawns the
    // player and starts a timer of 24 * 60 * 60 = 86400 seconds, which turns the button to its ad
    // face.
    position->OnClickReset();
    EXPECT_NEAR(glm::distance(Where(), Engine::Vector3(2, 0.5f, 3)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(save.m_ResetDate.time, 86400.0f);
    EXPECT_FALSE(save.m_ResetDate.IsCompleted());
    EXPECT_TRUE(AdFace());
    // Kept by value, to show later that a reset paid by an ad leaves the running day as it was.
    const Engine::DateTime started = save.m_ResetDate.StartTime();
    f.Teleport({7, 0.5f, 7});
    position->OnShowReward(false);
    EXPECT_NEAR(glm::distance(Where(), Engine::Vector3(7, 0.5f, 7)), 0.0f, 1e-4f) << "no reward, no move";
    // With this preference set, the click on the ad face grants the reward at once, so the ad path
    // runs to its end inside OnClickReset. The preference is reached through static calls rather
    // than through the fixture, so it is put back straight after the click.
    Engine::Prefs::SetInt("isDisableAds", 1);
    position->OnClickReset();
    Engine::Prefs::SetInt("isDisableAds", 0);
    EXPECT_NEAR(glm::distance(Where(), Engine::Vector3(2, 0.5f, 3)), 0.0f, 1e-4f) << "the ad paid";
    EXPECT_TRUE(save.m_ResetDate.StartTime() == started) << "the ad does not restart the timer";
    EXPECT_TRUE(AdFace());
    // One second more than the 86400 of the timer. OnTimerEnd is then called directly to bring the
    // button's views up to date.
    Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(86401));
    position->OnTimerEnd();
    EXPECT_FALSE(AdFace()) << "free again a day later";
}

TEST_F(PlayerPositionTest, AfterALocationChangeTheNextSceneStartsAtItsRespawnPointAndKeepsTheTimer) {
    save.WhenCreateNewData();
    Start();
    // Uses the free reset so that a day timer is running. Its start time is what has to survive
    // the change of location.
    position->OnClickReset();
    const Engine::DateTime started = save.m_ResetDate.StartTime();
    // Puts a place of the old scene into the record through Update. If the next scene restored it,
    // the player would stand at (6, 0.5, -6) instead of at the new respawn point.
    f.Teleport({6, 0.5f, -6});
    position->Update();
    // The signal marks the record as new, and from then on the old controller must stop writing to
    // it. The further move and Update below would otherwise replace the state that the next scene
    // depends on.
    f.bus().TriggerEvent<Core::Locations::Signals::OnLocationChange>(int32_t{2});
    EXPECT_TRUE(save.m_IsNewData);
    f.Teleport({9, 0.5f, 9});
    position->Update();
    EXPECT_TRUE(save.m_IsNewData) << "the old scene no longer writes its place";
    // The next location's scene: another respawn point.
    f.app().Find("RespawnPoint")->transform().SetPosition({-4, 0.5f, 1});
    // A second controller on the same bus and the same record plays the part of the next scene.
    // The ads and settings controllers are not wired, because placing the player at a respawn
    // point does not need them.
    auto* next = f.app().Find("Position")->AddComponent<PlayerPositionController>();
    next->m_EventManager = &f.bus();
    next->m_Save = &save;
    (void)next->Initing();
    EXPECT_NEAR(glm::distance(Where(), Engine::Vector3(-4, 0.5f, 1)), 0.0f, 1e-4f);
    EXPECT_FALSE(save.m_IsNewData);
    // Only the place is treated as new. The timer keeps its start and its length, so changing
    // location does not give another free reset.
    EXPECT_TRUE(save.m_ResetDate.StartTime() == started);
    EXPECT_FLOAT_EQ(save.m_ResetDate.time, 86400.0f);
}

} // namespace

namespace {

TEST_F(PlayerPositionTest, EverySaveOfTheRecordsPersistsTheEditedTerrain) {
    // The component is added and given its terrain, but never called directly here. The terrain
    // file has to appear as a consequence of serialising the position record.
    auto* terrainSave = f.app().Find("Terrain")->AddComponent<Core::TerrainSave::TerrainSave>();
    terrainSave->m_TerrainRuntime = &f.terrain();
    const std::string path = f.terrain().PersistencePath();
    ASSERT_FALSE(path.empty());
    // The file must be absent at this point, otherwise its presence at the end would prove
    // nothing.
    EXPECT_FALSE(Engine::Files::Exists(path));
    f.terrain().Carve({0, 0, 0}, Engine::Terrain::BrushKind::Sphere, Engine::Terrain::ActionKind::Dig, 0, 1, 2);
    save.BeforeSerialize();
    // Called before looking for the file, so that persisting which is still under way is completed
    // first.
    EXPECT_TRUE(f.terrain().FinishPersisting());
    EXPECT_TRUE(Engine::Files::Exists(path)) << "written with the records, not only on focus loss";
}

TEST(OrphanTerrainTest, TerrainWithoutAnySaveFileIsDiscardedAndKeptBesideOne) {
    Testing::TempDir dir;
    const std::string terrain = dir.File("Data/Terrain/CoreScene.terrain");
    ASSERT_TRUE(Engine::Files::EnsureDirectory(dir.File("Data/Terrain")));
    ASSERT_TRUE(Engine::Files::WriteAtomic(terrain, "x"));
    // A file of another kind in the same folder, to show that the clean-up selects terrain files
    // and does not empty the folder.
    ASSERT_TRUE(Engine::Files::WriteAtomic(dir.File("Data/Terrain/notes.txt"), "y"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(dir.File("Data/DataQuit.json"), "{}"));
    // The result is the number of files removed: 0 while DataQuit.json exists, and 1 once that
    // save is gone.
    EXPECT_EQ(Core::Locations::Data::Save::DiscardOrphanTerrain(dir.path()), 0);
    EXPECT_TRUE(Engine::Files::Exists(terrain)) << "a save file holds the game the terrain belongs to";
    ASSERT_TRUE(Engine::Files::Remove(dir.File("Data/DataQuit.json")));
    EXPECT_EQ(Core::Locations::Data::Save::DiscardOrphanTerrain(dir.path()), 1);
    EXPECT_FALSE(Engine::Files::Exists(terrain));
    EXPECT_TRUE(Engine::Files::Exists(dir.File("Data/Terrain/notes.txt"))) << "only terrain files go";
}

TEST(OrphanTerrainTest, ANewLocationsRecordStartsOnFreshTerrainUnlessASaveHoldsTheOldOne) {
    // The value of saved is also the expected outcome: the terrain file survives exactly when a
    // save lies beside it, and the discard message appears exactly when there is none. A new app
    // per pass keeps the log of one pass out of the other.
    for (const bool saved : {false, true}) {
        Testing::HeadlessApp app;
        const std::string terrain = app.dataDir() + "/Data/Terrain/CoreScene.terrain";
        ASSERT_TRUE(Engine::Files::EnsureDirectory(app.dataDir() + "/Data/Terrain"));
        ASSERT_TRUE(Engine::Files::WriteAtomic(terrain, "x"));
        if (saved) {
            ASSERT_TRUE(Engine::Files::WriteAtomic(app.dataDir() + "/Data/Data60.json", "{}"));
        }
        Core::Locations::Data::Save::LocationsSave record;
        record.WhenCreateNewData();
        EXPECT_EQ(record.current_location, 1);
        EXPECT_EQ(Engine::Files::Exists(terrain), saved) << (saved ? "beside a save" : "without a save");
        EXPECT_EQ(app.log().Contains(
                      "[LocationsSave] no saves: 1 terrain files left from an earlier game were discarded"),
                  !saved);
    }
}

} // namespace
