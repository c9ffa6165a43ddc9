// The debug menu in the shipped first location, unlocked, at 1920x1080:
//
// - BM_PanelFirstOpening: the debug button's first tap in a scene: the test panel made from its template
//   under the testing canvas, its main tab built (about 25 commands in nine groups) and shown. Goal: 5 ms.
// - BM_OreTabFirstOpening: the ore tab's first opening with 20 kinds of ore: its group and 20 buttons.
//   Goal: 3 ms.
// - BM_TuningChange: one typed value of the tuning panel: the field's change, the parse and the value
//   handed to the movement. Goal: 5 us.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Common/Testing/Cheats.h"
#include "Common/Testing/TestPanelWindow.h"
#include "Common/Testing/TestingController.h"
#include "Common/Testing/TuneFPS.h"
#include "Core/Ore/OreConfig.h"
#include "Core/Ore/OreSpawnController.h"
#include "HeadlessApp.h"
#include "PopupWindows.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputField.h"

namespace {

using Common::Testing::TestingController;

constexpr int kOres = 20;

struct Game {
    Testing::HeadlessApp app;

    Game() {
        Engine::UI::Font::SetUseFontFiles(true);
        Engine::Screen::SetSize(1920, 1080);
        Engine::Prefs::SetInt(TestingController::kSecretKey, 1);
        Engine::SceneManager::LoadSceneAsync("StartScene");
        Step("wait-log \"postInit stage: Meta init stage\" 60");
        Testing::ClosePopupWindows(app);
        for (const char* line :
             {"click MetaCanvas/StartButton", "wait-scene CoreScene 60",
              "wait-log \"postInit stage: Core init stage\" 60",
              "wait-active PopupCanvas/SafeArea/RateUsRequestWindow 5", "seconds 1",
              "click PopupCanvas/SafeArea/RateUsRequestWindow/Panel/Reject",
              "wait-active PopupCanvas/SafeArea/RateUsRedirectWindow 5", "seconds 1",
              "click PopupCanvas/SafeArea/RateUsRedirectWindow/Panel/Reject", "seconds 1"}) {
            Step(line);
        }
        controller = TestingController::Instance();
        if (!controller) {
            std::fprintf(stderr, "no debug menu in the core scene\n");
            std::abort();
        }
    }
    void Step(const std::string& line) {
        const std::string failure = app.Command(line);
        if (!failure.empty()) {
            std::fprintf(stderr, "'%s' failed: %s\n", line.c_str(), failure.c_str());
            std::abort();
        }
    }
    // Gone for good: the next tap of the debug button makes the panel again, as a scene's first tap does.
    void DropPanel() {
        if (Engine::Object* panel = controller->TestPanel()) {
            Engine::DestroyImmediate(panel);
        }
    }
    // The ore table grown to kOres kinds, copies of the shipped ones under new ids.
    void TwentyOres() {
        auto& spawner = Common::Testing::ContainerBean<Core::Ore::OreSpawnController>();
        Core::Ore::OreConfigController* table = spawner.m_OreConfigController;
        Core::Ore::Data::OreMainConfig main;
        main.default_addressable_key = table->DefaultAddressableKey();
        main.min_spawn_distance = table->MinSpawnDistance();
        main.random_seed = table->RandomSeed();
        for (const auto& [id, ore] : table->Ores()) {
            main.Ores.push_back(ore);
        }
        for (int next = 1000; static_cast<int>(main.Ores.size()) < kOres; ++next) {
            auto copy = main.Ores[main.Ores.size() % table->Ores().size()];
            copy.id = next;
            main.Ores.push_back(copy);
        }
        table->Build(main, {table->Layers()});
    }

    TestingController* controller = nullptr;
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_PanelFirstOpening(benchmark::State& state) {
    Game& game = TheGame();
    for (auto _ : state) {
        game.controller->OnClickCheatButton();
        state.PauseTiming();
        game.DropPanel();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelFirstOpening)->Unit(benchmark::kMillisecond);

void BM_OreTabFirstOpening(benchmark::State& state) {
    Game& game = TheGame();
    game.TwentyOres();
    for (auto _ : state) {
        state.PauseTiming();
        game.controller->OnClickCheatButton();
        auto* window = game.controller->TestPanel()->GetComponent<Common::Testing::TestPanelWindow>();
        state.ResumeTiming();
        window->CheatPanelOpen(1);
        state.PauseTiming();
        game.DropPanel();
        state.ResumeTiming();
    }
    state.counters["ores"] = static_cast<double>(
        Common::Testing::ContainerBean<Core::Ore::OreSpawnController>().GetAllOreConfigs().size());
}
BENCHMARK(BM_OreTabFirstOpening)->Unit(benchmark::kMillisecond);

void BM_TuningChange(benchmark::State& state) {
    Game& game = TheGame();
    (void)game;
    auto& tune = Common::Testing::ContainerBean<Common::Testing::TuneFPS>();
    Engine::UI::InputField& field = *tune.m_InputMovement;
    const std::string values[] = {"2.5", "3.25"};
    int i = 0;
    for (auto _ : state) {
        field.SetText(values[i ^= 1]);
    }
}
BENCHMARK(BM_TuningChange)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
