// The ore road's hot paths: a dig roll with 500 saved ores in the scene (the distance rule is a linear
// pass over them; goal 20 us), and filling the sell window with 20 carried ore kinds, as opening it does
// (goal 2 ms; the window manager's open is left out).
#include <benchmark/benchmark.h>

#include "Core/Ore/Inventory/OreInventoryController.h"
#include "Core/Ore/OreSpawnController.h"
#include "Core/Ore/Sell/SellOresWindow.h"
#include "OreFixture.h"

namespace {

void BM_DigRollWith500SavedOres(benchmark::State& state) {
    Testing::OreFixture f;
    // Deep down nothing is rolled: every roll runs the whole distance pass, the layer walk and the draw.
    f.layers.layers.push_back({200, {{1, 0}, {2, 0}}});
    f.Start();
    for (int i = 0; i < 500; ++i) {
        f.spawn->GenerateOre({static_cast<float>(i % 25) * 2, -300.0f - static_cast<float>(i / 25) * 2, 0}, 1 + i % 2);
    }
    if (f.spawnSave.elements.size() != 500) {
        state.SkipWithError("the 500 ores were not placed");
        return;
    }
    const Engine::Vector3 point(100, -250, 100);
    for (auto _ : state) {
        f.spawn->GenerateRandomOre(point, 2);
    }
    if (f.spawnSave.elements.size() != 500) {
        state.SkipWithError("a roll created an ore");
    }
}
BENCHMARK(BM_DigRollWith500SavedOres);

void BM_FillTheSellWindowWith20Kinds(benchmark::State& state) {
    Testing::OreFixture f;
    f.main.Ores.clear();
    for (int id = 1; id <= 20; ++id) {
        f.main.Ores.push_back({id, 1, id * 5, {{"general", "ore/copper"}, "Ore/A"}});
    }
    f.bagConfig.Main->options = {{1000}, {1000}};
    f.Start();
    for (int id = 1; id <= 20; ++id) {
        f.Carry(id, id);
    }
    for (auto _ : state) {
        f.window->UpdateCurrencyView(f.Gold());
        f.window->Reconfigure(f.bag->Ores());
    }
    if (f.window->Elements().size() != 20) {
        state.SkipWithError("not every kind has its row");
    }
}
BENCHMARK(BM_FillTheSellWindowWith20Kinds)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
