// Per-frame cost of particle systems: one system of about 1,000 live particles, and 50 small ones.
#include <benchmark/benchmark.h>

#include <vector>

#include "HeadlessApp.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"

namespace {

// Creates an emitter and starts it playing. With lifetimes between 1 and 2 seconds the live count
// settles near rate times 1.5, so max should stay above rate times 2 or the cap cuts the load.
Engine::ParticleSystem* MakeSystem(float rate, int max) {
    auto* ps = Engine::Object::Create("Emitter")->AddComponent<Engine::ParticleSystem>();
    ps->SetMaxParticles(max);
    ps->SetRateOverTime(rate);
    ps->SetStartLifetime({1.0f, 2.0f});
    ps->SetGravityModifier(0.5f);
    ps->SetShape(Engine::ParticleShape::Sphere);
    ps->SetColorOverLifetime(true, Engine::Color(1, 1, 1, 1), Engine::Color(1, 0.5f, 0, 0));
    ps->SetSizeOverLifetime(true, 1, 0.2f);
    ps->Play();
    return ps;
}

void BM_OneThousandParticles(benchmark::State& state) {
    Testing::HeadlessApp app;
    auto* ps = MakeSystem(660, 2000);
    // 180 steps of 1/60 s make 3 s, longer than the longest lifetime of 2 s, so births and deaths
    // balance before the timing starts: about 660 * 1.5 = 990 live particles.
    for (int i = 0; i < 180; ++i) {
        ps->Simulate(1.0f / 60.0f);
    }
    for (auto _ : state) {
        ps->Simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps->Particles().data());
    }
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_OneThousandParticles);

void BM_FiftySmallSystemsInTheFrame(benchmark::State& state) {
    Testing::HeadlessApp app;
    std::vector<Engine::ParticleSystem*> systems;
    for (int i = 0; i < 50; ++i) {
        // Each system settles near 20 * 1.5 = 30 live particles, below its cap of 64, so about
        // 1,500 live in total.
        systems.push_back(MakeSystem(20, 64));
    }
    app.Frames(180);
    for (auto _ : state) {
        app.Frames(1);
    }
    int live = 0;
    for (auto* ps : systems) {
        live += ps->particleCount();
    }
    state.counters["particles"] = live;
}
BENCHMARK(BM_FiftySmallSystemsInTheFrame);

} // namespace

BENCHMARK_MAIN();
