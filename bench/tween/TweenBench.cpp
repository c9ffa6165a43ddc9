// Per-frame cost of many running tweens, and the cost of making and killing one from the pool.
// Each case also reports the heap allocations made per iteration (counted by a replaced operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/tween/Tweens.h"

namespace {
// Counts calls, not bytes, and is never reset: each benchmark takes a reading before its loop and
// reports the difference. It is atomic because operator new can be called from any thread.
std::atomic<size_t> g_Allocations{0};

// malloc(0) may return null, which would look like a failure here, so a request for 0 bytes asks
// for 1. Relaxed order is enough, since no other data is published through the counter.
void* CountedAlloc(size_t n) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(n ? n : 1);
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}
} // namespace

void* operator new(size_t n) {
    return CountedAlloc(n);
}
void* operator new[](size_t n) {
    return CountedAlloc(n);
}
// CountedAlloc takes its memory from malloc, so each replaced delete has to give it back with
// free, the sized and array forms included.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace {

// A fixed step keeps the work of an update independent of how fast the machine runs the loop.
constexpr float Frame = 1.0f / 60.0f;

// Reads the counter at the moment of the call, so call it straight after the loop, before Clear or
// other work can add to it. kAvgIterations divides by the iteration count: 3000 allocations over
// 1000 iterations show as 3.
void ReportAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(g_Allocations - before), benchmark::Counter::kAvgIterations);
}

// 10,000 float tweens running endlessly (yoyo), one Update per iteration.
void BM_Update_10kFloatTweens(benchmark::State& state) {
    Engine::Tweens::Clear();
    const int count = static_cast<int>(state.range(0));
    Engine::Tweens::Reserve(static_cast<size_t>(count));
    // Sized once and never grown, because the tweens keep pointers to its elements.
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        // Durations run from 0.5 s for the first tween to about 1.5 s for the 10,000th, so the
        // yoyo turns spread over many frames instead of falling on one.
        Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.0001f * i)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    // The first update runs before the reading is taken, so what the tweens do only once at their
    // start stays out of both the time and the allocation count.
    Engine::Tweens::Update(Frame, Frame);
    const size_t before = g_Allocations;
    for (auto _ : state) {
        Engine::Tweens::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * count);
    // The setters point into the local vector, so the tweens have to be gone before it is
    // destroyed.
    Engine::Tweens::Clear();
}
BENCHMARK(BM_Update_10kFloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A mix: vector moves, rotations, colour fades with a per-update callback, and sequences.
void BM_Update_10kMixedTweens(benchmark::State& state) {
    Engine::Tweens::Clear();
    Engine::Tweens::Reserve(12000);
    // 4000 vectors, 2000 rotations, 2000 colours and 2000 floats make 10,000 tweens. The 1000
    // sequences come on top, which the reserve of 12000 leaves room for.
    std::vector<Engine::Vector3> vectors(4000);
    std::vector<Engine::Quaternion> rotations(2000, Engine::Quaternion(1, 0, 0, 0));
    std::vector<Engine::Color> colours(2000);
    std::vector<float> floats(2000);
    int updates = 0;
    for (auto& v : vectors) {
        Engine::Vector3* p = &v;
        Engine::Tweens::To([p] { return *p; }, [p](Engine::Vector3 x) { *p = x; }, Engine::Vector3(1, 2, 3),
                           0.7f)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (auto& q : rotations) {
        Engine::Quaternion* p = &q;
        Engine::Tweens::ToRotation([p] { return *p; }, [p](Engine::Quaternion x) { *p = x; }, {0, 360, 0},
                                   1.3f, Engine::RotateMode::FastBeyond360)
            .SetLoops(-1, Engine::LoopType::Restart);
    }
    for (auto& c : colours) {
        Engine::Color* p = &c;
        Engine::Tweens::ToAlpha([p] { return *p; }, [p](Engine::Color x) { *p = x; }, 0.0f, 0.9f)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .OnUpdate([&updates] { ++updates; });
    }
    // 1,000 sequences of two tweens each: 2,000 tweens.
    for (size_t i = 0; i + 1 < floats.size(); i += 2) {
        // The loop steps by two, so each sequence has a pair of floats to itself: 0 and 1, then 2
        // and 3, up to 1998 and 1999.
        float* a = &floats[i];
        float* b = &floats[i + 1];
        Engine::Tweens::NewSequence()
            .Append(Engine::Tweens::To([a] { return *a; }, [a](float x) { *a = x; }, 1.0f, 0.4f))
            .Join(Engine::Tweens::To([b] { return *b; }, [b](float x) { *b = x; }, 1.0f, 0.6f))
            .AppendCallback([&updates] { ++updates; })
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    Engine::Tweens::Update(Frame, Frame);
    const size_t before = g_Allocations;
    for (auto _ : state) {
        Engine::Tweens::Update(Frame, Frame);
        benchmark::DoNotOptimize(updates);
    }
    ReportAllocations(state, before);
    // Counts the tweens only, not the sequences that hold them.
    state.SetItemsProcessed(state.iterations() * 10000);
    Engine::Tweens::Clear();
}
BENCHMARK(BM_Update_10kMixedTweens)->Unit(benchmark::kMicrosecond);

// Making a tween (getter, setter, ease, completion callback) and killing it, from a warm pool.
void BM_CreateAndKill(benchmark::State& state) {
    Engine::Tweens::Clear();
    Engine::Tweens::Reserve(1024);
    float value = 0;
    int done = 0;
    // Taken after Reserve, so the growth of the pool is not charged to the loop.
    const size_t before = g_Allocations;
    for (auto _ : state) {
        Engine::Tween t =
            Engine::Tweens::To([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 1.0f)
                .SetEase(Engine::Ease::OutBack)
                .OnComplete([&done] { ++done; });
        // No Update runs in this loop, so an iteration covers making and killing but no animation.
        t.Kill();
        benchmark::DoNotOptimize(t);
    }
    ReportAllocations(state, before);
    Engine::Tweens::Clear();
}
BENCHMARK(BM_CreateAndKill);

// The same while 10,000 other tweens are alive.
void BM_CreateAndKill_With10kAlive(benchmark::State& state) {
    Engine::Tweens::Clear();
    // Room for the 10,000 tweens that stay alive, with 1000 to spare for the one made and killed.
    Engine::Tweens::Reserve(11000);
    std::vector<float> values(10000);
    for (auto& v : values) {
        float* p = &v;
        Engine::Tweens::To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 10.0f);
    }
    float value = 0;
    const size_t before = g_Allocations;
    for (auto _ : state) {
        Engine::Tween t =
            Engine::Tweens::To([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 1.0f);
        t.Kill();
        benchmark::DoNotOptimize(t);
    }
    ReportAllocations(state, before);
    Engine::Tweens::Clear();
}
BENCHMARK(BM_CreateAndKill_With10kAlive);

// A sequence of two tweens and a callback, made and killed.
void BM_CreateAndKillSequence(benchmark::State& state) {
    Engine::Tweens::Clear();
    Engine::Tweens::Reserve(1024);
    float a = 0, b = 0;
    for (int i = 0; i < 100; ++i) { // grow the pooled item lists once
        Engine::Tweens::NewSequence()
            .Append(Engine::Tweens::To([&a] { return a; }, [&a](float x) { a = x; }, 1.0f, 1.0f))
            .Join(Engine::Tweens::To([&b] { return b; }, [&b](float x) { b = x; }, 1.0f, 1.0f))
            .AppendCallback([] {})
            .Kill();
    }
    const size_t before = g_Allocations;
    for (auto _ : state) {
        // Same shape as in the warm-up above, two tweens and a callback. Change both together, or
        // the loop may grow lists that the warm-up did not.
        Engine::Sequence s =
            Engine::Tweens::NewSequence()
                .Append(Engine::Tweens::To([&a] { return a; }, [&a](float x) { a = x; }, 1.0f, 1.0f))
                .Join(Engine::Tweens::To([&b] { return b; }, [&b](float x) { b = x; }, 1.0f, 1.0f))
                .AppendCallback([] {});
        s.Kill();
        benchmark::DoNotOptimize(s);
    }
    ReportAllocations(state, before);
    Engine::Tweens::Clear();
}
BENCHMARK(BM_CreateAndKillSequence);

} // namespace

BENCHMARK_MAIN();
