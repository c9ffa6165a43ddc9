// Costs of the object model: a frame of updating components, cloning a template, resolving a handle,
// resuming a routine.
#include <benchmark/benchmark.h>

#include "HeadlessApp.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/tasks/Scheduler.h"

namespace Bench {
// Update does a single addition, so the frame benchmark mostly shows what it costs to reach 10,000
// components.
class Spinner : public Engine::Component {
public:
    float m_Speed = 1;
    float angle = 0;
    void Update() override { angle += m_Speed; }
};
class Holder : public Engine::Component {
public:
    // Gives each part of the cloned template an object reference as well as a plain value.
    Engine::Ref<Engine::Object> m_Other;
    int m_Value = 3;
};
} // namespace Bench

DIGSITE_TYPE(Bench::Spinner, "Bench.Spinner").Module("Tests").Field("m_Speed", &Bench::Spinner::m_Speed);
DIGSITE_TYPE(Bench::Holder, "Bench.Holder")
    .Module("Tests")
    .Field("m_Other", &Bench::Holder::m_Other)
    .Field("m_Value", &Bench::Holder::m_Value);

namespace {

using namespace Engine;

void BM_FrameWith10000UpdatingComponents(benchmark::State& state) {
    Testing::HeadlessApp app;
    for (int i = 0; i < 1000; ++i) {
        // 1,000 objects with 10 components each make the 10,000 reported in the counter.
        Object* o = Object::Create(std::string("O").append(std::to_string(i)));
        for (int k = 0; k < 10; ++k) {
            o->AddComponent<Bench::Spinner>();
        }
    }
    // Two frames run first, so work done only on a component's first frames stays out of the
    // measurement.
    app.Frames(2);
    for (auto _ : state) {
        app.app().Tick();
    }
    state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameWith10000UpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy50ObjectTemplate(benchmark::State& state) {
    Testing::HeadlessApp app;
    auto proto = Object::CreateDetached("Template");
    Object* parent = proto.get();
    // 49 parts and the root make 50 objects. The parts form seven chains of seven: i = 0 to 5 each
    // go one level deeper, and i = 6 sends the next part back to the root.
    for (int i = 0; i < 49; ++i) {
        auto child = Object::CreateDetached("Part" + std::to_string(i));
        auto* h = child->AddComponent<Bench::Holder>();
        // Each part points at the template's root, so the template holds references into its own
        // tree.
        h->m_Other = Ref<Object>(proto.get());
        // Ownership moves to the parent here and child is empty afterwards, so the code goes on
        // with the returned pointer.
        Object* adopted = parent->AdoptChild(std::move(child));
        // Chains of seven under the root: a tree a few levels deep.
        parent = (i % 7 == 6) ? proto.get() : adopted;
    }
    Object* root = Object::Create("Root");
    for (auto _ : state) {
        // Each clone is destroyed in the same iteration, so the scene doesn't grow and the time
        // covers both halves.
        Object* clone = Instantiate(*proto, root);
        DestroyImmediate(clone);
    }
}
BENCHMARK(BM_InstantiateAndDestroy50ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_RefResolution(benchmark::State& state) {
    Testing::HeadlessApp app;
    std::vector<Ref<Object>> refs;
    for (int i = 0; i < 1024; ++i) {
        refs.emplace_back(Object::Create("O"));
    }
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index because 1024 is a power of two: 1023 is followed by 1024 & 1023
        // = 0. Changing the number of handles means changing the mask.
        benchmark::DoNotOptimize(refs[i++ & 1023].Get());
    }
}
BENCHMARK(BM_RefResolution);

Routine Loop(long* counter) {
    // Never finishes by itself: it counts once, then waits for the next frame. The counter is a
    // raw pointer and must stay valid for as long as the routine can be resumed.
    while (true) {
        ++*counter;
        co_await NextFrame{};
    }
}

void BM_RoutineResume(benchmark::State& state) {
    Testing::HeadlessApp app;
    auto* host = Object::Create("Host")->AddComponent<Bench::Holder>();
    long counter = 0;
    // A frame with 10,000 routines: the frame's own cost is about a microsecond, the rest is resuming.
    for (int i = 0; i < 10000; ++i) {
        host->StartCoroutine(Loop(&counter));
    }
    for (auto _ : state) {
        app.app().Tick();
    }
    // Each tick counts as 10,000 items, so the items-per-second figure is a rate of resumed
    // routines.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
