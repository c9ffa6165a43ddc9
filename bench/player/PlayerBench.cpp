// The player in the first location: one frame walking with the drill running, and one shovel dig from the
// tap to the rebuilt collider.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "Common/EventManager/EventManager.h"
#include "Core/Battery/BatteryController.h"
#include "Core/DigEffect/Signals/OnEndDigAnimation.h"
#include "Core/Ore/OreSpawnController.h"
#include "Core/PlayerDead/PlayerDeadController.h"
#include "HeadlessApp.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "bench/LocationScene.h"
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
    auto out = nlohmann::ordered_json::parse(Bench::LocationScene(
        {"Terrain", "Directional Light", "Player", "OreSpawnController", "BatteryBuyObject"}));
    // The battery the drill drains, with its stand, the gold it prices refills in and the deathbed.
    for (const char* type : {"App.Core.Currency.External.GoldCurrencyController",
                             "Core.PlayerDead.PlayerDeadController", "Core.Battery.BatteryController"}) {
        out["objects"].push_back({{"name", type}, {"components", {{{"type", type}}}}});
    }
    return out.dump();
}

// A battery of capacity 100 000 wired as the container would wire it, so the drill drains it all run long.
struct Battery {
    App::Core::Currency::External::GoldCurrencyData gold;
    Core::Battery::BatteryUpgradeController upgrade;
    Core::Battery::Data::BatterySave save;
    Core::Battery::BatteryController* controller = nullptr;

    void Wire(TemplateEvents::EventManager& bus) {
        auto* account = Engine::FindObjectOfType<App::Core::Currency::External::GoldCurrencyController>(true);
        auto* dead = Engine::FindObjectOfType<Core::PlayerDead::PlayerDeadController>(true);
        controller = Engine::FindObjectOfType<Core::Battery::BatteryController>(true);
        if (!account || !dead || !controller) {
            controller = nullptr;
            return;
        }
        account->m_EventManager = &bus;
        account->m_GoldCurrencyData = &gold;
        gold.m_Value = 1000;
        dead->m_EventManager = &bus;
        Core::Battery::Data::BatteryMainConfig config;
        config.upgrade.levels.resize(1);
        config.options = {{100000}};
        upgrade.m_Config = config;
        upgrade.m_Save = &save;
        save.current_value = 100000;
        controller->m_Config = config;
        controller->m_EventManager = &bus;
        controller->m_Upgrade = &upgrade;
        controller->m_GoldCurrencyController = account;
        controller->m_PlayerDeadController = dead;
        controller->m_Save = &save;
        controller->Init();
    }
};

struct Location {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    Battery battery;
    MovementController* player = nullptr;
    Core::Ore::OreSpawnController* ore = nullptr;
    Engine::TerrainRuntime* terrain = nullptr;
    Engine::Camera* camera = nullptr;
    int method = 0;

    Location() {
        bus.Init();
        app.LoadScene("Bench", LocationScene());
        app.Frames(2);
        player = Engine::FindObjectOfType<MovementController>(true);
        terrain = Engine::FindObjectOfType<Engine::TerrainRuntime>(true);
        ore = Engine::FindObjectOfType<Core::Ore::OreSpawnController>(true);
        battery.Wire(bus);
        camera = player ? player->GetComponentInChildren<Engine::Camera>(true) : nullptr;
        if (!player || !terrain || !camera || !ore) {
            return;
        }
        auto& l = player->Links();
        l.GetMethod = [this] { return method; };
        l.GetRange = [] { return 1.0f; };
        l.GetFrequency = [] { return 0.5f; };
        l.GetEnergy = [] { return 1.0f; };
        auto* drained = battery.controller;
        l.TryDecreaseValue = [drained](float v) { return drained ? drained->TryDecreaseValue(v) : true; };
        l.LookDirection = [this] { return camera->transform().forward(); };
        l.JoystickInput = [] { return Engine::Vector2(0.0f, 1.0f); };
        // The aim as the camera ray finds it each frame.
        l.GetRaycast = [this](Engine::RaycastHit& hit) {
            return Engine::Physics::Raycast(camera->transform().position(), camera->transform().forward(),
                                            hit, 10.0f) &&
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
    if (!loc.player || !loc.battery.controller) {
        state.SkipWithError("the location did not load");
        return;
    }
    loc.method = 2;
    // Each lane is fresh ground: 600 frames (30 m) along +z, then the next lane 3 m over.
    int lane = 0;
    auto toLane = [&] {
        auto& object = loc.player->gameObject();
        object.SetActive(false);
        loc.player->transform().SetPosition({-42.0f + 3.0f * static_cast<float>(lane % 28), 0.05f, -40});
        loc.player->transform().SetEulerAngles({0, 0, 0});
        object.SetActive(true);
        ++lane;
    };
    toLane();
    loc.app.Frames(30);
    loc.player->Dig(loc.player->transform().position(), true);
    loc.app.Frames(120);
    size_t allocations = 0, carveAllocations = 0;
    int64_t frames = 0, carveFrames = 0, restarts = 0;
    for (auto _ : state) {
        if (frames % 600 == 599) {
            state.PauseTiming();
            toLane();
            loc.app.Frames(30);
            state.ResumeTiming();
        }
        // A lost aim stops the drill; start it again.
        if (!loc.player->IsDrillEnabled()) {
            loc.player->Dig(loc.player->transform().position(), true);
            ++restarts;
        }
        const int rolls = loc.ore->RandomOreRolls();
        Testing::CountingAllocations counting;
        loc.app.Frames(1);
        const size_t made = counting.count();
        // A drill carve edits the terrain (the kit's own allocations) and rolls ore once.
        if (loc.ore->RandomOreRolls() != rolls) {
            carveAllocations += made;
            ++carveFrames;
        } else {
            allocations += made;
        }
        ++frames;
    }
    const auto per = [](size_t n, int64_t d) {
        return d > 0 ? static_cast<double>(n) / static_cast<double>(d) : 0.0;
    };
    state.counters["allocs/frame"] = per(allocations + carveAllocations, frames);
    state.counters["allocs/frame between carves"] = per(allocations, frames - carveFrames);
    state.counters["allocs/carve frame"] = per(carveAllocations, carveFrames);
    state.counters["carve frames"] = static_cast<double>(carveFrames);
    state.counters["drill restarts"] = static_cast<double>(restarts);
}
// Process CPU time: the terrain kit remeshes on worker threads.
BENCHMARK(BM_FrameWalkingWithTheDrill)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_ShovelDigTapToCollider(benchmark::State& state) {
    Location loc;
    if (!loc.player) {
        state.SkipWithError("the location did not load");
        return;
    }
    loc.method = 0;
    // Spots 1.5 m apart over the ground, each dug where the ground is now (as a tap's aim finds it).
    int spot = 0;
    for (auto _ : state) {
        const float x = -39.0f + 1.5f * static_cast<float>(spot % 53);
        const float z = -39.0f + 1.5f * static_cast<float>((spot / 53) % 53);
        ++spot;
        Engine::RaycastHit ground;
        if (!Engine::Physics::Raycast({x, 20, z}, {0, -1, 0}, ground, 200.0f)) {
            state.SkipWithError("no ground under the spot");
            break;
        }
        loc.player->Dig(ground.point, true);
        loc.bus.TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
        while (loc.terrain->pendingCarves() > 0) {
            loc.app.Frames(1);
        }
    }
}
BENCHMARK(BM_ShovelDigTapToCollider)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
