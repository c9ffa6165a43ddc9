// The player in the first location: one frame walking with the drill running, and one shovel dig from the
// tap to the rebuilt collider.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "Common/EventManager/EventManager.h"
#include "Core/DigEffect/Signals/OnEndDigAnimation.h"
#include "HeadlessApp.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/terrain/TerrainRuntime.h"

namespace {

using Trevik::Lunvar::MovementController;

// The first location's terrain, sun and player rig (from the shipped scene and template), without the
// HUD and the start-up machine.
std::string LocationScene() {
    const auto scene = nlohmann::ordered_json::parse(Engine::Paths::ReadContent("Scenes/CoreScene.json").value_or("{}"));
    nlohmann::ordered_json out = {{"name", "Bench"}, {"objects", nlohmann::ordered_json::array()}};
    out["objects"].push_back({{"name", "CoroutineProvider"}, {"components", {{{"type", "Common.Utils.CoroutineProvider"}}}}});
    for (const auto& o : scene.value("objects", nlohmann::ordered_json::array())) {
        const std::string name = o.value("name", "");
        if (name == "Terrain" || name == "Directional Light" || name == "Player" || name == "OreSpawnController") {
            auto copy = o;
            if (name == "Terrain") {
                // No saver: the bench measures play, not persistence.
                copy["components"].erase(1);
            }
            out["objects"].push_back(copy);
        }
    }
    return out.dump();
}

struct Location {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    MovementController* player = nullptr;
    Engine::TerrainRuntime* terrain = nullptr;
    Engine::Camera* camera = nullptr;
    int method = 0;

    Location() {
        bus.Init();
        app.LoadScene("Bench", LocationScene());
        app.Frames(2);
        player = Engine::FindObjectOfType<MovementController>(true);
        terrain = Engine::FindObjectOfType<Engine::TerrainRuntime>(true);
        camera = player ? player->GetComponentInChildren<Engine::Camera>(true) : nullptr;
        if (!player || !terrain || !camera) {
            return;
        }
        auto& l = player->Links();
        l.GetMethod = [this] { return method; };
        l.GetRange = [] { return 1.0f; };
        l.GetFrequency = [] { return 0.5f; };
        l.GetEnergy = [] { return 1.0f; };
        l.TryDecreaseValue = [](float) { return true; };
        l.LookDirection = [this] { return camera->transform().forward(); };
        l.JoystickInput = [] { return Engine::Vector2(0.0f, 1.0f); };
        // The aim as the camera ray finds it each frame.
        l.GetRaycast = [this](Engine::RaycastHit& hit) {
            return Engine::Physics::Raycast(camera->transform().position(), camera->transform().forward(), hit, 10.0f) &&
                   hit.layer == Engine::Layers::Terrain;
        };
        player->Configure();
        player->Apply(3.0f, 10.0f, 20.0f, 45.0f, true);
        // Look down in front of the feet.
        camera->transform().SetLocalRotation(Engine::Math::Euler({60, 0, 0}));
        app.Frames(30);
    }
};

void BM_FrameWalkingWithTheDrill(benchmark::State& state) {
    Location loc;
    if (!loc.player) {
        state.SkipWithError("the location did not load");
        return;
    }
    loc.method = 2;
    loc.player->Dig(loc.player->transform().position(), true);
    loc.app.Frames(120);
    size_t allocations = 0;
    int64_t frames = 0;
    int64_t restarts = 0;
    for (auto _ : state) {
        // Walk back and forth over the same ground so the run never leaves the terrain.
        if (frames % 600 == 0) {
            loc.player->transform().SetEulerAngles({0, frames % 1200 == 0 ? 180.0f : 0.0f, 0});
        }
        // A lost aim (the player walked into its own trench) stops the drill; start it again.
        if (!loc.player->IsDrillEnabled()) {
            loc.player->Dig(loc.player->transform().position(), true);
            ++restarts;
        }
        Testing::CountingAllocations counting;
        loc.app.Frames(1);
        allocations += counting.count();
        ++frames;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["drill restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_FrameWalkingWithTheDrill)->Unit(benchmark::kMicrosecond);

void BM_ShovelDigTapToCollider(benchmark::State& state) {
    Location loc;
    if (!loc.player) {
        state.SkipWithError("the location did not load");
        return;
    }
    loc.method = 0;
    float x = -20;
    for (auto _ : state) {
        const Engine::Vector3 point{x, -0.5f, 10};
        x = x > 20 ? -20 : x + 1.5f;
        loc.player->Dig(point, true);
        loc.bus.TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
        while (loc.terrain->pendingCarves() > 0) {
            loc.app.Frames(1);
        }
    }
}
BENCHMARK(BM_ShovelDigTapToCollider)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
