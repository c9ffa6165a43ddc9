// One frame of the metal detector and the big-treasure highlight with 50 small treasures registered: the
// detector walks them to the first in range (the last one) and the highlight reads the frame's camera ray,
// which rests on a big treasure. Goal: both together within 0.05 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "Core/BigTreasure/BigTreasure.h"
#include "Core/PlayerControls/HighlightViews.h"
#include "Core/Player/PlayerDatabase.h"
#include "Core/PlayerControls/BigTreasureHighlightController.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Core/Treasure/TreasureController.h"
#include "Core/Treasure/TreasureDetector.h"
#include "PlayerFixture.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

using namespace Core::Treasure;

// The text starts with a comma and each further object brings its own in front, so it continues a
// JSON list that already has an entry and leaves no trailing comma behind.
std::string Extra() {
    std::string out = R"(,
  {"name":"PlayerDatabase","components":[{"type":"Core.Player.PlayerDatabase"}]},
  {"name":"Database","components":[{"type":"Core.Treasure.TreasureDatabase"}]},
  {"name":"Look","components":[{"type":"Trevik.CameraLook"}]},
  {"name":"Raycast","components":[{"type":"Core.RaycastController.RaycastController"}]},
  {"name":"Gadget","active":false,"components":[{"type":"Core.Treasure.TreasureDetectorMono","fields":{
     "m_On":["Gadget/On0","Gadget/On1","Gadget/On2"],"m_Off":["Gadget/Off0","Gadget/Off1","Gadget/Off2"]}}],
   "children":[{"name":"On0"},{"name":"On1"},{"name":"On2"},{"name":"Off0"},{"name":"Off1"},{"name":"Off2"}]},
  {"name":"Statue","layer":9,"position":{"x":0,"y":1.6,"z":4},"components":[
     {"type":"Engine.BoxCollider","fields":{"m_Size":{"x":1,"y":1,"z":1}}},
     {"type":"Core.BigTreasure.MeshExcavationChecker"},
     {"type":"Trevik.Lunvar.BigTreasure","fields":{"TreasureId":13,"Index":1}},
     {"type":"Core.Highlight.View.BigTreasureHighlightView"}]},
  {"name":"Treasures","components":[{"type":"Core.Treasure.TreasureController"}]},
  {"name":"Detector","components":[{"type":"Core.Treasure.TreasureDetectorController"}]},
  {"name":"Highlight","components":[{"type":"Core.Highlight.BigTreasureHighlightController"}]})";
    // Marks 0 to 48 stand at x = 40 to 88 and mark 49 at x = 3. They share TreasureId 1, so only
    // Index tells them apart.
    for (int i = 0; i < 50; ++i) {
        // All out of range but the last: the detector walks the whole list every frame.
        const int far = i < 49 ? 40 + i : 3;
        out += R"(,{"name":"T)" + std::to_string(i) + R"(","position":{"x":)" + std::to_string(far) +
               R"(,"y":0,"z":0},"components":[{"type":"Core.Treasure.TreasureMark","fields":{"Index":)" +
               std::to_string(i) + R"(,"TreasureId":1}}]})";
    }
    return out;
}

void BM_DetectorAndBigTreasureHighlight(benchmark::State& state) {
    // The components looked up below come from this fixture's scene, so it has to stay alive for
    // the whole function.
    Testing::PlayerFixture f(Extra());
    auto* players = Engine::FindObjectOfType<Core::Player::PlayerDatabase>(true);
    players->Init();
    auto* look = Engine::FindObjectOfType<Trevik::CameraLook>(true);
    look->SetCameraTransform(&f.player().GetCamera()->transform());
    auto* raycast = Engine::FindObjectOfType<Core::RaycastController::RaycastController>(true);
    raycast->m_CameraLook = look;
    (void)raycast->Initing();
    auto* treasures = Engine::FindObjectOfType<TreasureController>(true);
    Data::TreasureMainConfig config;
    // One config element for each treasure id the scene uses: 1 for the fifty marks, 13 for the
    // statue.
    for (const int id : {1, 13}) {
        Data::TreasureElementConfig kind;
        kind.id = id;
        kind.rewards.push_back(std::make_shared<Core::Reward::GoldReward>());
        config.elements.push_back(std::move(kind));
    }
    treasures->m_Config = config;
    // The controller is handed the address of this local, not a copy, so it has to exist through
    // the whole timed loop.
    Data::TreasureSave save;
    treasures->m_Save = &save;
    treasures->Init();
    auto* detector = Engine::FindObjectOfType<TreasureDetectorController>(true);
    detector->m_Config = Data::TreasureDetectorConfig{6, 30, 10};
    detector->m_PlayerDatabase = players;
    // This is the same database object the count check below looks at, so that check vouches for
    // the list the detector works on.
    detector->m_TreasureDatabase = treasures->m_TreasureDatabase;
    detector->Init();
    auto* highlight = Engine::FindObjectOfType<Core::Highlight::BigTreasureHighlightController>(true);
    highlight->m_RaycastController = raycast;
    highlight->m_TreasureController = treasures;
    (void)Engine::FindObjectOfType<Trevik::Lunvar::BigTreasure>(true)->GetPoints();
    // The cost of a frame depends on the length of this list. With marks missing, the loop would
    // give a fast but meaningless time, so the run is reported as an error instead.
    if (treasures->m_TreasureDatabase->Elements().size() != 50) {
        state.SkipWithError("the 50 treasures did not register");
        return;
    }
    // The camera ray is cast once a frame by the raycast controller itself; both read its hit.
    f.app().Frames(1);
    // Cast before the loop, so the timing covers the two OnUpdate calls and not the ray cast
    // itself.
    raycast->PerformRaycast();
    for (auto _ : state) {
        detector->OnUpdate();
        highlight->OnUpdate();
    }
    benchmark::DoNotOptimize(highlight->LastSelected());
    // The two counters show which path was timed: aimed is 1 when the highlight ended with a
    // selection, and 0 means it was measured with nothing selected.
    state.counters["aimed"] = highlight->LastSelected() ? 1 : 0;
    state.counters["level"] = detector->OldLevel();
}
// In microseconds the goal of 0.05 ms reads as 50.
BENCHMARK(BM_DetectorAndBigTreasureHighlight)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
