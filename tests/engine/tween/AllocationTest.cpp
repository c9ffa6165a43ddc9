// Counts heap allocations while tweens run: the frame update must not allocate once tweens exist.
// A separate program, since it replaces the global operator new (not under AddressSanitizer, which
// brings its own).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenFixture.h"
#include "engine/tween/Tweens.h"

#if defined(__SANITIZE_ADDRESS__)
// With 0, the replacement operators further down are left out and nothing feeds the counter, so
// SetUp in the fixture skips the tests instead of letting them pass or fail on a count of zero.
#define DIGSITE_COUNT_ALLOCATIONS 0
#else
#define DIGSITE_COUNT_ALLOCATIONS 1
#endif

namespace {
// Both values are atomic because a replaced operator new serves the whole program, so another
// thread may allocate while a test switches counting on or off.
std::atomic<bool> g_Counting{false};
std::atomic<size_t> g_Allocations{0};

// Nothing calls this when the operators are compiled out, hence maybe_unused.
[[maybe_unused]] void* CountedAlloc(size_t n) {
    if (g_Counting.load(std::memory_order_relaxed)) {
        g_Allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // operator new must return a non-null pointer even for size 0, while malloc(0) may return
    // null, which the next check would take for running out of memory.
    void* p = std::malloc(n ? n : 1);
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}

// Limits counting to a scope. The count is zeroed before the flag goes up, and it survives the
// destructor, so the next Counting is what resets it.
struct Counting {
    Counting() {
        g_Allocations = 0;
        g_Counting = true;
    }
    ~Counting() { g_Counting = false; }
};
} // namespace

#if DIGSITE_COUNT_ALLOCATIONS
void* operator new(size_t n) {
    return CountedAlloc(n);
}
void* operator new[](size_t n) {
    return CountedAlloc(n);
}
// Memory from CountedAlloc comes from malloc, so every delete form replaced here has to hand it to
// free. The sized forms ignore the size.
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
#endif

namespace TweenTest {

class AllocationTest : public TweenFixture {
protected:
    void SetUp() override {
        if (!DIGSITE_COUNT_ALLOCATIONS) {
            GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
        }
        TweenFixture::SetUp();
    }
};

TEST_F(AllocationTest, RunningAndFinishingTweensAllocateNothing) {
    // The test makes 3000 + 500 + 200 tweens and 50 sequences of two tweens each, 3850 objects in
    // all, which stays below the 4096 reserved.
    Engine::Tweens::Reserve(4096);
    static float values[3000];
    static Engine::Vector3 vectors[500];
    static Engine::Quaternion rotations[200];
    // Raised by the OnComplete of finished tweens and also by the sequence callbacks below.
    int completions = 0;
    for (int i = 0; i < 3000; ++i) {
        float* v = &values[i];
        // Every fourth tween ends inside the measured frames.
        const float duration = i % 4 == 0 ? 0.5f + 0.001f * (i % 100) : 100.0f;
        Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
            .SetLoops(i % 3 == 0 ? 2 : 1, Engine::LoopType::Yoyo)
            .SetDelay(i % 5 == 0 ? 0.05f : 0.0f)
            .OnComplete([&completions] { ++completions; });
    }
    for (auto& v : vectors) {
        Engine::Vector3* p = &v;
        Engine::Tweens::To([p] { return *p; }, [p](Engine::Vector3 x) { *p = x; }, Engine::Vector3(1, 2, 3),
                           10.0f);
    }
    for (auto& q : rotations) {
        Engine::Quaternion* p = &q;
        Engine::Tweens::ToRotation([p] { return *p; }, [p](Engine::Quaternion x) { *p = x; }, {0, 720, 0},
                                   10.0f, Engine::RotateMode::FastBeyond360);
    }
    // These sequences loop endlessly in short passes, so loop turns and callbacks keep happening
    // during the measured frames.
    for (int i = 0; i < 50; ++i) {
        float* a = &values[i];
        float* b = &values[i + 50];
        Engine::Tweens::NewSequence()
            .Append(Engine::Tweens::To([a] { return *a; }, [a](float x) { *a = x; }, 2.0f, 0.1f))
            .AppendCallback([&completions] { ++completions; })
            .Join(Engine::Tweens::To([b] { return *b; }, [b](float x) { *b = x; }, 2.0f, 0.1f))
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    Engine::Tweens::Update(0.016f, 0.016f); // every tween takes its start value

    size_t allocations = 0;
    {
        Counting counting;
        for (int frame = 0; frame < 120; ++frame) {
            Engine::Tweens::Update(0.016f, 0.016f);
        }
        // Copied while the scope is still open, so the expectations run with counting off and the
        // second Counting can reset the counter.
        allocations = g_Allocations;
    }
    EXPECT_GT(completions, 700);
    EXPECT_EQ(allocations, 0u);
    // The counter itself works: a tween with a capture too large to keep inline allocates.
    {
        Counting counting;
        struct Big {
            double pad[16];
        } big{};
        Engine::Tweens::To([big] { return static_cast<float>(big.pad[0]); }, [](float) {}, 1.0f, 1.0f);
        allocations = g_Allocations;
    }
    EXPECT_GT(allocations, 0u);
}

TEST_F(AllocationTest, MakingAndKillingSmallTweensFromTheWarmPoolAllocatesNothing) {
    Engine::Tweens::Reserve(1024);
    float value = 0;
    int done = 0;
    for (int i = 0; i < 300; ++i) { // warm-up: grow every list once
        Engine::Tweens::To([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 1.0f).Kill();
    }
    size_t allocations = 0;
    {
        Counting counting;
        // No Update runs in this loop, so it measures only creating, configuring and killing.
        for (int i = 0; i < 1000; ++i) {
            Engine::Tween t =
                Engine::Tweens::To([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 1.0f)
                    .SetEase(Engine::Ease::InOutSine)
                    .OnComplete([&done] { ++done; });
            t.Kill();
        }
        allocations = g_Allocations;
    }
    EXPECT_EQ(allocations, 0u);
}

} // namespace TweenTest
