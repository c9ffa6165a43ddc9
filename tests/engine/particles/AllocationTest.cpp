// A warm particle system allocates nothing per frame, however many particles are born and die.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "HeadlessApp.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"

TEST(ParticleAllocationTest, SimulatingAWarmSystemAllocatesNothing) {
    if (!Testing::kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    }
    Testing::HeadlessApp app;
    Engine::Object* o = Engine::Object::Create("Emitter");
    auto* ps = o->AddComponent<Engine::ParticleSystem>();
    ps->SetMaxParticles(500);
    ps->SetRateOverTime(600);
    ps->SetDuration(0.5f);
    ps->SetStartLifetime({0.2f, 0.6f});
    ps->SetGravityModifier(1);
    ps->SetColorOverLifetime(true, Engine::Color(1, 1, 1, 1), Engine::Color(1, 0, 0, 0));
    ps->SetSizeOverLifetime(true, 1, 0);
    ps->SetBursts({{0, 100, 3, 0.1f}});
    ps->Play();
    // One second of frames covers two full cycles and outlasts the longest lifetime of 0.6 s, so
    // births and deaths have both happened before counting starts.
    app.Frames(60);
    ASSERT_GT(ps->particleCount(), 100);

    Testing::CountingAllocations counting;
    int peak = 0;
    for (int frame = 0; frame < 240; ++frame) {
        // Called directly and not through the application's frames, whose own allocations would be
        // counted too.
        ps->Simulate(1.0f / 60.0f);
        peak = std::max(peak, ps->particleCount());
        // Restarting halfway must not allocate either.
        if (frame == 120) {
            ps->Stop();
            ps->Play();
        }
    }
    EXPECT_EQ(counting.count(), 0u);
    // Guards against a hollow pass: an idle system would allocate nothing as well.
    EXPECT_GT(peak, 300);
}
