/*
 * Checks the two ways caves are dug into the terrain: bunker areas, carved while their controller
 * starts, and the mine, carved when the player gets low enough. Bunker results are read by casting
 * rays into the ground and by comparing the save before and after. Mine carves are first counted
 * in the terrain's queue, then drained so that the cavities can be probed. Configs, saves and the
 * record source belong to the fixtures and are handed to the controllers before Initing. The rest
 * covers which config numbers are refused and how many downward rays a carve casts.
 */
#include <gtest/gtest.h>

#include "Common/Data/IDataManager.h"
#include "Core/Barrier/BunkerAreaConfig.h"
#include "Core/Barrier/BunkerAreaController.h"
#include "Core/Mines/MineConfig.h"
#include "Core/Mines/MineController.h"
#include "HeadlessApp.h"
#include "Korvex/Scripts/Stage.h"
#include "../Player/PlayerFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registry.h"
#include "engine/terrain/TerrainRuntime.h"

namespace {

using Core::Barrier::BunkerAreaController;
using Core::Barrier::BunkerAreaSave;
using Core::Barrier::BunkerAreaSaveInfo;

// Whether the ground around `centre` has been hollowed out: from inside a cavity a short ray meets its wall;
// inside solid ground there is no surface that close.
bool Hollow(const Engine::Vector3& centre, float reach = 2.5f) {
    // The mask keeps the ray to the terrain layer, so a collider on another layer is not taken for
    // a cavity wall.
    return Engine::Physics::Raycast(centre, {1, 0, 0}, reach, Engine::Layers::GetMask({"Terrain"}));
}

// The centres are 8 units apart, so one area can be hollow while the ground at the other is still
// solid.
const Engine::Vector3 kArea1{-4, -5, 0};
const Engine::Vector3 kArea2{4, -5, 0};

class BunkerTest : public ::testing::Test {
protected:
    // May be called several times in one test: each call loads the scene again, while the save
    // keeps whatever the test put there.
    void Start() {
        app.LoadScene("Core", R"({"objects": [
  {"name": "Terrain", "layer": 8, "components": [{"type": "Engine.TerrainRuntime", "fields": {
      "m_VoxelSize": 0.5, "m_ExtentMin": {"x": -8, "y": -12, "z": -8}, "m_ExtentMax": {"x": 8, "y": 8, "z": 8},
      "m_PersistenceKey": ""}}]},
  {"name": "Bunker", "components": [{"type": "Core.Barrier.BunkerAreaController"}]}]})");
        app.Frames(1);
        // The last number of each entry is the index under which the save remembers the area, here
        // 1 and 2.
        config.SetInfos({{kArea1, 3, 1}, {kArea2, 3, 2}});
        auto* bunker = app.Find("Bunker")->GetComponent<BunkerAreaController>();
        bunker->m_ConfigController = &config;
        bunker->m_Save = &save;
        (void)bunker->Initing();
    }
    // Keeps the saved order, so a comparison also notices entries that were moved.
    static std::vector<std::pair<int32_t, bool>> Entries(const BunkerAreaSave& s) {
        std::vector<std::pair<int32_t, bool>> out;
        for (const auto& e : s.elements) {
            out.emplace_back(e.index, e.is_digging);
        }
        return out;
    }

    Testing::HeadlessApp app;
    Core::Barrier::BunkerAreaConfigController config;
    BunkerAreaSave save;
};

TEST_F(BunkerTest, EachAreaIsCarvedOncePerSaveAndAtOnce) {
    // One row: the save before the start, which areas that start carves, and the save after it. In
    // the third row area 1 is saved as not dug, so it is carved and its entry turns to true in
    // place, while area 2 is carved and appended. In the fourth both are already dug: nothing is
    // carved and the order 2, 1 stays.
    struct Case {
        std::vector<BunkerAreaSaveInfo> saved;
        bool carved1, carved2;
        std::vector<std::pair<int32_t, bool>> after;
    };
    const std::vector<Case> cases = {
        {{}, true, true, {{1, true}, {2, true}}},
        {{BunkerAreaSaveInfo(1, true)}, false, true, {{1, true}, {2, true}}},
        {{BunkerAreaSaveInfo(1, false)}, true, true, {{1, true}, {2, true}}},
        {{BunkerAreaSaveInfo(2, true), BunkerAreaSaveInfo(1, true)}, false, false, {{2, true}, {1, true}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        save.elements = cases[i].saved;
        // The carve is done when Initing returns: the big treasures after it see the hollow.
        Start();
        EXPECT_EQ(Hollow(kArea1), cases[i].carved1) << i;
        EXPECT_EQ(Hollow(kArea2), cases[i].carved2) << i;
        EXPECT_EQ(Entries(save), cases[i].after) << i;
    }
}

TEST_F(BunkerTest, UnusableAreasAreDroppedAndTheStageIsBeforeTheBigTreasures) {
    // The first three entries each have one bad number: a NaN coordinate, a negative size and one
    // of 1e30. SetInfos drops them by itself, with no scene started, and keeps the entry with
    // index 4.
    config.SetInfos({{{NAN, 0, 0}, 3, 1}, {kArea1, -1, 2}, {kArea1, 1e30f, 3}, {kArea2, 3, 4}});
    EXPECT_EQ(config.BunkerAreaInfos().size(), 1u);
    EXPECT_EQ(config.BunkerAreaInfos()[0].index, 4);
    const auto* type = Engine::Reflect::Registry::Instance().Of<BunkerAreaController>();
    ASSERT_TRUE(type);
    // The order is read from the marker in the type's reflection data, so no stage has to run.
    const auto* stage = type->GetMarker<Korvex::Stage>();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->GetOrder(), 1100);
}

// A data manager that holds one record, or none.
class OneRecord final : public Common::Data::IDataManager {
public:
    explicit OneRecord(Common::Data::IData* data) : m_Data(data) {}
    // The pointer is returned even when the name differs, so a caller has to go by the flag. With
    // no record the null test comes first and Name() isn't called.
    Common::Utils::Result<Common::Data::IData*> GetData(const std::string& name) override {
        return {m_Data, m_Data && m_Data->Name() == name};
    }
    void SaveByExit() override {}

private:
    // Not owned: the record must outlive this manager.
    Common::Data::IData* m_Data;
};

class MineTest : public ::testing::Test {
protected:
    MineTest()
        : f(R"(, {"name": "Mine", "components": [{"type": "Core.Mines.MineController"}]})"), records(&data) {
        Core::Mines::MineConfig c;
        c.height = -4;
        c.playerTargetHeight = -2;
        c.offsets = {{0, -4, 0}, {5, -4, 5}};
        c.size = 6;
        config.Set(c);
        mine = f.app().Find("Mine")->GetComponent<Core::Mines::MineController>();
        mine->m_ConfigController = &config;
        mine->m_DataManager = &records;
        // Set to true ahead of Initing so that a test can see the start clear it.
        data.m_IsMineCreated = true;
        (void)mine->Initing();
    }

    Testing::PlayerFixture f;
    Core::Mines::MineConfigController config;
    Core::Mines::MineData data;
    OneRecord records;
    Core::Mines::MineController* mine = nullptr;
};

TEST_F(MineTest, TheCaveIsCarvedOnceWhenThePlayerComesDownToTheTargetHeight) {
    // Cleared at every start, whatever was saved.
    EXPECT_FALSE(data.m_IsMineCreated);
    // The target height is -2: at -1.99 nothing happens, and at exactly -2 the carve is requested,
    // so the bound is inclusive.
    f.Teleport({1, -1.99f, 1});
    mine->Update();
    EXPECT_EQ(f.terrain().pendingCarves(), 0u);
    EXPECT_FALSE(mine->IsMineCreated());
    f.Teleport({1, -2, 1});
    mine->Update();
    // The first cavity below the player at the configured height, then one per offset.
    EXPECT_EQ(f.terrain().pendingCarves(), 3u);
    EXPECT_TRUE(mine->IsMineCreated());
    // The player is still below the target, but the mine is already marked as created, so the
    // count stays at 3.
    f.Teleport({1, -8, 1});
    mine->Update();
    EXPECT_EQ(f.terrain().pendingCarves(), 3u);
    f.DrainCarves();
    // Offsets count from the first cavity, not from the player. That one is at (1, -4, 1), so the
    // offset (0, -4, 0) leads to (1, -8, 1) and (5, -4, 5) to (6, -8, 6).
    EXPECT_TRUE(Hollow({1, -4, 1}, 4));
    EXPECT_TRUE(Hollow({1, -8, 1}, 4));
    EXPECT_TRUE(Hollow({6, -8, 6}, 4));
}

TEST_F(MineTest, WithoutItsRecordTheMineLogsAndNeverCarves) {
    OneRecord none(nullptr);
    // The fixture has already started the mine with a record; this second Initing has to notice
    // that there is none now.
    mine->m_DataManager = &none;
    (void)mine->Initing();
    EXPECT_TRUE(f.app().log().Contains("[MineController] unexpected error: m_MineData is not exist"));
    // Well below the target height of -2, so the missing record is what holds the carve back.
    f.Teleport({1, -4, 1});
    mine->Update();
    EXPECT_EQ(f.terrain().pendingCarves(), 0u);
}

TEST_F(MineTest, AMineCarveCastsFourToTenDownwardRaysAndABlastTwoToSeven) {
    // The number of rays is random, so the bounds are checked over many draws. A level ray, with y
    // at 0, is allowed.
    for (int i = 0; i < 200; ++i) {
        const auto mineRays = f.player().GetRandomDownwardDirections(true);
        EXPECT_GE(mineRays.size(), 4u);
        EXPECT_LE(mineRays.size(), 10u);
        for (const auto& d : mineRays) {
            EXPECT_LE(d.y, 0.0f);
        }
        const auto blastRays = f.player().GetRandomDownwardDirections(false);
        EXPECT_GE(blastRays.size(), 2u);
        EXPECT_LE(blastRays.size(), 7u);
    }
}

TEST(MineConfigTest, UnusableNumbersLeaveNoCave) {
    Testing::HeadlessApp app;
    Core::Mines::MineConfigController config;
    // Zero and negative sizes are refused, and so are 65 and the largest int32.
    for (const int32_t size : {0, -3, 65, 2147483647}) {
        Core::Mines::MineConfig c;
        c.size = size;
        config.Set(c);
        EXPECT_FALSE(config.IsUsable()) << size;
    }
    Core::Mines::MineConfig c;
    // The size 4 is a good one, as the last Set below shows, so the infinite offset alone makes
    // this config unusable.
    c.size = 4;
    c.offsets = {{0, INFINITY, 0}};
    config.Set(c);
    EXPECT_FALSE(config.IsUsable());
    c.offsets = {{0, -2, 0}};
    // A later Set replaces the verdict of the earlier one; a refusal doesn't stick.
    config.Set(c);
    EXPECT_TRUE(config.IsUsable());
    EXPECT_FLOAT_EQ(config.Size(), 4);
}

} // namespace
