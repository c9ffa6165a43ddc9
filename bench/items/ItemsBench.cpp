// A dynamite blast in the first location: from the fuse's end (the cavity of size 8 asked for, the barrier
// overlap and the damage test) to the carve applied with its colliders rebuilt, its treasure test and its
// ore rays rolled.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "Common/EventManager/EventManager.h"
#include "Core/Items/Bomb.h"
#include "Core/Items/InventoryController.h"
#include "Core/Items/InventorySave.h"
#include "HeadlessApp.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "bench/LocationScene.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/terrain/TerrainRuntime.h"

namespace {

// The shipped first location's terrain, player, ore spawner, inventory (with its dynamite template) and
// barrier stones, without the HUD and the start-up machine.
std::string LocationScene() {
    return Bench::LocationScene({"Terrain", "Directional Light", "Player", "OreSpawnController",
                                 "InventoryController", "BarrierStones"});
}

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_BlastFuseEndToColliders(benchmark::State& state) {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    bus.Init();
    app.LoadScene("Bench", LocationScene());
    app.Frames(2);
    auto* player = Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true);
    auto* terrain = Engine::FindObjectOfType<Engine::TerrainRuntime>(true);
    auto* inventory = Engine::FindObjectOfType<Core::Items::InventoryController>(true);
    if (!player || !terrain || !inventory) {
        state.SkipWithError("the location did not load");
        return;
    }
    player->Configure();
    Core::Items::InventorySave save;
    inventory->m_InventorySave = &save;
    (void)inventory->Initing();
    app.Frames(2);
    float x = -36;
    float z = -30;
    double mainMs = 0;
    double allMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        save.m_CountBomb = 1;
        inventory->Bomb();
        Core::Items::Bomb* stick = nullptr;
        for (auto* b : Engine::FindObjectsOfType<Core::Items::Bomb>(false)) {
            if (b->IsFuseBurning()) {
                stick = b;
            }
        }
        if (!stick) {
            state.SkipWithError("no stick was thrown");
            return;
        }
        // Each blast on untouched ground, a little below the surface.
        stick->m_Rigidbody->SetIsKinematic(true);
        stick->transform().SetPosition({x, -1, z});
        x += 9;
        if (x > 36) {
            x = -36;
            z += 9;
            if (z > 36) {
                z = -30;
            }
        }
        state.ResumeTiming();
        const double mainStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double allStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        stick->OnComplete();
        while (terrain->pendingCarves() > 0) {
            app.Frames(1);
        }
        mainMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart;
        allMs += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - allStart;
        state.PauseTiming();
        Engine::Destroy(&stick->gameObject());
        app.Frames(1);
        state.ResumeTiming();
    }
    // Side by side: the main thread's CPU time (what the frame waits for) and every thread's (the carve's
    // meshing and collider building run on the workers), each per blast.
    state.counters["main-thread CPU ms"] = benchmark::Counter(mainMs, benchmark::Counter::kAvgIterations);
    state.counters["all-thread CPU ms"] = benchmark::Counter(allMs, benchmark::Counter::kAvgIterations);
}
// The reported CPU time counts every thread of the process, as the all-thread counter does.
BENCHMARK(BM_BlastFuseEndToColliders)->Unit(benchmark::kMillisecond)->Iterations(40)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
