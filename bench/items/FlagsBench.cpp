// Standing flags in the first location: a frame of play with 0 and 1,000 flags on the ground (the peer is
// the frame without flags), and rebuilding 10,000 saved flags at the scene's start, from the start-up to
// the first frame after they stand.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/Flags/FlagController.h"
#include "Core/Flags/FlagView.h"
#include "HeadlessApp.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "bench/LocationScene.h"
#include "engine/core/World.h"

namespace {

struct FlagScene {
    explicit FlagScene(int count) {
        std::string scene = Bench::LocationScene({"Terrain", "Directional Light", "Player"});
        // The flag controller beside the location's objects.
        scene.insert(scene.size() - 2,
                     R"(,{"name":"Flags","components":[{"type":"Core.Flags.FlagController"}]})");
        app.LoadScene("Bench", scene);
        app.Frames(2);
        player = Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true);
        flags = Engine::FindObjectOfType<Core::Flags::FlagController>(true);
        if (!player || !flags) {
            return;
        }
        player->Configure();
        flags->m_AssetLoader = &loader;
        flags->m_FlagSave = &save;
        flags->m_FlagConfig =
            Core::Flags::FlagConfig{{"Flags/FlagRed", "Flags/FlagBlue", "Flags/FlagYellow"}};
        // A grid over the flat ground around the start point, 0.75 m apart.
        const int side = 1 + static_cast<int>(std::sqrt(static_cast<double>(count)));
        for (int i = 0; i < count; ++i) {
            const Engine::Vector3 at(-37.5f + 0.75f * float(i % side), 0.0f,
                                     -37.5f + 0.75f * float(i / side));
            save.flag_positions.emplace_back(i, at, Engine::Quaternion(1, 0, 0, 0),
                                             flags->m_FlagConfig->prefabs_keys[size_t(i) % 3]);
        }
    }
    // Starts the controller and runs frames until the saved flags stand; false when they never do.
    bool Start() {
        (void)flags->Initing();
        for (int i = 0; i < 60 && !flags->IsStarted(); ++i) {
            app.Frames(1);
        }
        app.Frames(1);
        return flags->IsStarted() &&
               Engine::FindObjectsOfType<Core::Flags::FlagView>(false).size() == save.flag_positions.size();
    }

    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    Core::Flags::FlagSave save;
    Trevik::Lunvar::MovementController* player = nullptr;
    Core::Flags::FlagController* flags = nullptr;
};

void BM_FrameWithStandingFlags(benchmark::State& state) {
    FlagScene scene(static_cast<int>(state.range(0)));
    if (!scene.flags || !scene.Start()) {
        state.SkipWithError("the flags did not stand");
        return;
    }
    scene.app.Frames(30);
    for (auto _ : state) {
        scene.app.Frames(1);
    }
}
BENCHMARK(BM_FrameWithStandingFlags)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

void BM_SceneStartWithSavedFlags(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<FlagScene>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        const bool stood = scene->flags && scene->Start();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
        if (!stood) {
            state.SkipWithError("the flags did not stand");
            return;
        }
    }
}
BENCHMARK(BM_SceneStartWithSavedFlags)
    ->Arg(0)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
