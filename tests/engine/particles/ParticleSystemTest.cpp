// Particle emitters inside the application's frame (1/60 s a frame, headless).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"

using Engine::Color;
using Engine::Object;
using Engine::ParticleBurst;
using Engine::ParticleRange;
using Engine::ParticleSystem;
using Engine::Vector3;

namespace {

// Gives each test a headless application and systems with neutral settings. Make sets the rate to
// zero and the lifetime to 100 seconds, so a count changes only through what a test configures.
class ParticleSystemTest : public ::testing::Test {
protected:
    // The application's first frame takes no time; every later one takes 1/60 s.
    void SetUp() override { app.Frames(1); }
    // A system configured before it wakes, then one frame (of no time) so the clock runs from the next.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure) {
        Object* o = Object::Create("Emitter");
        // Kept inactive while it is set up, because a component that is awake would act on
        // play-on-awake before its settings are in place.
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetStartLifetime({100, 100});
        ps->SetRateOverTime(0);
        // Runs after the neutral values so that a test can override any of them, play-on-awake
        // included.
        configure(*ps);
        // Waking comes last; a system with play-on-awake set starts here.
        o->SetActive(true);
        app.Frames(1);
        return ps;
    }
    // Particle counts after each of `frames` frames.
    std::vector<int> Counts(ParticleSystem& ps, int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            app.Frames(1);
            out.push_back(ps.particleCount());
        }
        return out;
    }
    Testing::HeadlessApp app;
};

} // namespace

TEST_F(ParticleSystemTest, RateOverTimeEmitsWholeParticlesByFrame) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    // The expected count is rate times frames divided by 60, rounded down: 10 a second gives 0.83
    // after 5 frames and exactly 1 after 6. The fraction carries over, so 30 a second gives
    // nothing in frame 1 and one in frame 2. The row with 7 checks that sixty small steps do not
    // lose the last particle to rounding.
    const Case cases[] = {
        {10, 5, 0}, {10, 6, 1}, {10, 59, 9}, {10, 60, 10}, {60, 1, 1}, {120, 1, 2}, {30, 1, 0},
        {30, 2, 1}, {7, 60, 7}, {0, 120, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + ", frames " + std::to_string(c.frames));
        auto* ps = Make([&](ParticleSystem& p) { p.SetRateOverTime(c.rate); });
        ps->Play();
        app.Frames(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected);
    }
}

TEST_F(ParticleSystemTest, BurstsFireInTheFrameThatReachesTheirTime) {
    struct Case {
        const char* name;
        // A burst is written as time, count, cycles and interval.
        std::vector<ParticleBurst> bursts;
        std::vector<int> counts; // after frames 1, 2, ...
    };
    // Turns pairs of count and frames into one entry per frame: {0, 5}, {3, 7} becomes five zeros
    // and then seven threes.
    auto expand = [](std::initializer_list<std::pair<int, int>> runs) {
        std::vector<int> v;
        for (auto [count, frames] : runs) {
            v.insert(v.end(), static_cast<size_t>(frames), count);
        }
        return v;
    };
    // At 1/60 s a frame, 0.1 s is reached in frame 6, so five frames show the old count. Three
    // cycles fire in frames 1, 6 and 12, and a burst at 0.05 s fires in frame 3.
    const Case cases[] = {
        {"at the start", {{0, 5, 1, 0.01f}}, expand({{5, 12}})},
        {"at 0.1 s", {{0.1f, 3, 1, 0.01f}}, expand({{0, 5}, {3, 7}})},
        {"three cycles 0.1 s apart", {{0, 2, 3, 0.1f}}, expand({{2, 5}, {4, 6}, {6, 4}})},
        {"two bursts", {{0, 1, 1, 0.01f}, {0.05f, 4, 1, 0.01f}}, expand({{1, 2}, {5, 4}})},
        {"none", {{0, 0, 1, 0.01f}}, expand({{0, 6}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ps = Make([&](ParticleSystem& p) { p.SetBursts(c.bursts); });
        ps->Play();
        EXPECT_EQ(Counts(*ps, static_cast<int>(c.counts.size())), c.counts);
    }
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEachCycleAndOneShotsStopEmitting) {
    auto* looping = Make([](ParticleSystem& p) {
        p.SetDuration(1);
        p.SetBursts({{0, 4, 1, 0.01f}});
    });
    looping->Play();
    app.Frames(60);
    // Frame 60 ends the one-second cycle but does not yet fire the next burst; that comes with
    // frame 61.
    EXPECT_EQ(looping->particleCount(), 4);
    app.Frames(1);
    EXPECT_EQ(looping->particleCount(), 8);
    EXPECT_TRUE(looping->isEmitting());

    auto* oneShot = Make([](ParticleSystem& p) {
        p.SetDuration(1);
        p.SetLooping(false);
        p.SetRateOverTime(10);
        p.SetStartLifetime({0.5f, 0.5f});
        p.SetBursts({{0, 4, 1, 0.01f}});
    });
    oneShot->Play();
    app.Frames(59);
    EXPECT_TRUE(oneShot->isEmitting());
    app.Frames(1);
    // The 10th particle came at 1 s with the cycle's end; the next cycle never starts.
    EXPECT_FALSE(oneShot->isEmitting());
    EXPECT_TRUE(oneShot->isPlaying());
    // One particle came every sixth frame, and each is seen for 30 frames including its first. At
    // frame 60 those from frames 36, 42, 48, 54 and 60 are left, and the opening burst is long
    // gone.
    EXPECT_EQ(oneShot->particleCount(), 5); // those born in the last half second
    app.Frames(29);
    // Frame 89 is the last one for the particle born in frame 60.
    EXPECT_EQ(oneShot->particleCount(), 1);
    EXPECT_TRUE(oneShot->isPlaying());
    app.Frames(1);
    EXPECT_EQ(oneShot->particleCount(), 0);
    // A one-shot system counts as playing until its last particle dies, and turns to stopped in
    // that same frame.
    EXPECT_FALSE(oneShot->isPlaying());
    EXPECT_TRUE(oneShot->isStopped());
}

TEST_F(ParticleSystemTest, ParticlesDieInTheFrameTheirLifetimeEnds) {
    struct Case {
        float lifetime;
        int lastFrameAlive; // counted from the frame of the burst
    };
    // The birth frame counts, so 0.5 s is seen for 30 frames. A lifetime shorter than a frame is
    // still seen once, so a particle is not skipped altogether.
    for (const Case c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{0.1f, 6}, Case{0.001f, 1}}) {
        SCOPED_TRACE("lifetime " + std::to_string(c.lifetime));
        auto* ps = Make([&](ParticleSystem& p) {
            p.SetStartLifetime({c.lifetime, c.lifetime});
            p.SetBursts({{0, 3, 1, 0.01f}});
        });
        ps->Play();
        app.Frames(c.lastFrameAlive);
        EXPECT_EQ(ps->particleCount(), 3);
        app.Frames(1);
        EXPECT_EQ(ps->particleCount(), 0);
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
    auto make = [this] {
        return Make([](ParticleSystem& p) {
            p.SetRateOverTime(60);
            p.SetStartLifetime({0.5f, 0.5f});
        });
    };
    auto* stopped = make();
    stopped->Play();
    app.Frames(10);
    stopped->Stop();
    EXPECT_FALSE(stopped->isPlaying());
    // Between Stop and the last death the system is neither playing nor stopped. Code that waits
    // for an effect to finish must ask isStopped, not the opposite of isPlaying.
    EXPECT_FALSE(stopped->isStopped());
    app.Frames(1);
    EXPECT_EQ(stopped->particleCount(), 10); // no new one
    app.Frames(19);
    EXPECT_EQ(stopped->particleCount(), 10); // the first one, born in frame 1, lives 30 frames
    app.Frames(1);
    // Frame 31: the particle from frame 1 is gone, and one more follows in each later frame.
    EXPECT_EQ(stopped->particleCount(), 9);
    app.Frames(8);
    // Frame 39 is the last for the particle born in frame 10.
    EXPECT_EQ(stopped->particleCount(), 1);
    EXPECT_FALSE(stopped->isStopped());
    app.Frames(1);
    EXPECT_EQ(stopped->particleCount(), 0);
    EXPECT_TRUE(stopped->isStopped());

    auto* cleared = make();
    cleared->Play();
    app.Frames(10);
    // With this option the particles go at once, so the system is stopped without another frame.
    cleared->Stop(Engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(cleared->particleCount(), 0);
    EXPECT_TRUE(cleared->isStopped());

    auto* wiped = make();
    wiped->Play();
    app.Frames(10);
    wiped->Clear();
    EXPECT_EQ(wiped->particleCount(), 0);
    // Clear removes the particles but does not end the run, so 60 a second brings three new ones
    // in the next three frames.
    EXPECT_TRUE(wiped->isPlaying());
    app.Frames(3);
    EXPECT_EQ(wiped->particleCount(), 3);
}

TEST_F(ParticleSystemTest, PlayRestartsAStoppedSystemAndLeavesAPlayingOneAlone) {
    auto* ps = Make([](ParticleSystem& p) {
        p.SetDuration(1);
        p.SetBursts({{0, 2, 1, 0.01f}});
    });
    ps->Play();
    app.Frames(30);
    ps->Play(); // already playing: the cycle goes on, no second burst
    app.Frames(1);
    EXPECT_EQ(ps->particleCount(), 2);
    // The time is 31 frames from the first Play; a restart at the second Play would show 1/60 s.
    EXPECT_NEAR(ps->time(), 31.0f / 60.0f, 1e-4f);
    ps->Stop();
    ps->Play();
    // Stop followed by Play does reset the clock, but it leaves living particles in place.
    EXPECT_EQ(ps->time(), 0.0f);
    app.Frames(1);
    // The two old particles plus two from the burst that fires again at time zero.
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, ThePoolCapsTheCountAndPlayOnAwakeStartsAtOnce) {
    auto* capped = Make([](ParticleSystem& p) {
        p.SetMaxParticles(50);
        p.SetRateOverTime(1000);
        // The burst alone is ten times the pool, so the cap must hold within one emission as well
        // as over time.
        p.SetBursts({{0, 500, 1, 0.01f}});
    });
    capped->Play();
    app.Frames(60);
    EXPECT_EQ(capped->particleCount(), 50);
    // The list holds living particles only, so its size agrees with the count.
    EXPECT_EQ(capped->Particles().size(), 50u);

    auto* awake = Make([](ParticleSystem& p) {
        p.SetPlayOnAwake(true);
        p.SetRateOverTime(60);
    });
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_EQ(awake->particleCount(), 1); // Make's own frame
    app.Frames(2);
    // The one from Make's frame and one more for each of the two frames here.
    EXPECT_EQ(awake->particleCount(), 3);
}

TEST_F(ParticleSystemTest, RunsRepeatForOneSeedAndLeaveTheSharedRandomNumbersAlone) {
    // Runs a fresh system for ten frames and returns its particle positions as a flat list of
    // numbers, so that two runs can be compared with one check.
    auto positions = [this](int32_t seed) {
        auto* ps = Make([&](ParticleSystem& p) {
            p.SetSeed(seed);
            p.SetShape(Engine::ParticleShape::Sphere);
            p.SetRateOverTime(120);
        });
        ps->Play();
        app.Frames(10);
        std::vector<float> out;
        for (const Engine::Particle& q : ps->Particles()) {
            out.insert(out.end(), {q.position.x, q.position.y, q.position.z});
        }
        // Switches the system off so that it takes no part in the frames of the next run.
        ps->gameObject().SetActive(false);
        return out;
    };
    Engine::Random::InitState(99);
    // The reference: three numbers drawn from seed 99 with no particles running in between.
    const uint32_t expected[3] = {Engine::Random::NextUInt(), Engine::Random::NextUInt(), Engine::Random::NextUInt()};
    // The same seed again, this time with a particle run between the draws. Any draw the particles
    // took from the shared numbers would shift the second or third value.
    Engine::Random::InitState(99);
    const uint32_t first = Engine::Random::NextUInt();
    const auto a = positions(7);
    const uint32_t second = Engine::Random::NextUInt();
    const auto b = positions(7);
    const uint32_t third = Engine::Random::NextUInt();
    // At 120 a second, ten frames give 20 particles with three coordinates each. This also rules
    // out two empty lists being equal.
    EXPECT_EQ(a.size(), 60u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, positions(8));
    EXPECT_EQ((std::vector<uint32_t>{first, second, third}), (std::vector<uint32_t>(expected, expected + 3)));
}

TEST_F(ParticleSystemTest, ShapesAimTheParticles) {
    // A cone of angle 0 and radius 0 is a straight line along the emitter's forward axis.
    auto* line = Make([](ParticleSystem& p) {
        p.SetShapeAngle(0);
        p.SetShapeRadius(0);
        p.SetStartSpeed({6, 6});
        p.SetBursts({{0, 5, 1, 0.01f}});
    });
    line->Play();
    // A particle does not move in the frame that creates it, so 31 frames give 30 steps.
    app.Frames(31);
    for (const Engine::Particle& p : line->Particles()) {
        EXPECT_NEAR(p.position.x, 0, 1e-4f);
        EXPECT_NEAR(p.position.y, 0, 1e-4f);
        EXPECT_NEAR(p.position.z, 3.0f, 1e-3f); // 30 frames of 1/60 s at 6 m/s
    }
    // A cone of 30 degrees keeps every direction within 30 degrees of forward.
    auto* cone = Make([](ParticleSystem& p) {
        p.SetShapeAngle(30);
        p.SetBursts({{0, 200, 1, 0.01f}});
    });
    cone->Play();
    app.Frames(1);
    for (const Engine::Particle& p : cone->Particles()) {
        const Vector3 d = glm::normalize(p.velocity);
        // For a unit vector, z is the cosine of the angle to the forward axis. A smaller angle has
        // a larger cosine, so staying within 30 degrees means z is at least about 0.866.
        EXPECT_GE(d.z, std::cos(30.0f * Engine::Math::Deg2Rad) - 1e-4f);
    }
    // A sphere starts particles inside its radius and sends them outward in every direction.
    auto* sphere = Make([](ParticleSystem& p) {
        p.SetShape(Engine::ParticleShape::Sphere);
        p.SetShapeRadius(2);
        p.SetStartSpeed({1, 1});
        p.SetBursts({{0, 300, 1, 0.01f}});
    });
    sphere->Play();
    app.Frames(1);
    int below = 0;
    for (const Engine::Particle& p : sphere->Particles()) {
        EXPECT_LE(glm::length(p.simPosition), 2.0f + 1e-4f);
        EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
        below += p.velocity.y < 0 ? 1 : 0;
    }
    // About half of the 300 should head downward. The bounds around 150 are wide enough for chance
    // but catch a shape that favours one side.
    EXPECT_GT(below, 100);
    EXPECT_LT(below, 200);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterAndWorldOnesStayBehind) {
    auto make = [this](Engine::ParticleSpace space) {
        return Make([&](ParticleSystem& p) {
            p.SetSimulationSpace(space);
            // With no speed and no radius, the particle sits exactly on the emitter, so positions
            // can be compared without a tolerance.
            p.SetStartSpeed({0, 0});
            p.SetShapeRadius(0);
            p.SetBursts({{0, 1, 1, 0.01f}});
        });
    };
    auto* local = make(Engine::ParticleSpace::Local);
    auto* world = make(Engine::ParticleSpace::World);
    // Both emitters move before they play, so both particles must start at the new place; the
    // spaces differ only when the emitter moves later.
    local->transform().SetPosition({1, 2, 3});
    world->transform().SetPosition({1, 2, 3});
    local->Play();
    world->Play();
    app.Frames(1);
    EXPECT_EQ(local->Particles()[0].position, Vector3(1, 2, 3));
    EXPECT_EQ(world->Particles()[0].position, Vector3(1, 2, 3));
    local->transform().SetPosition({5, 2, 3});
    world->transform().SetPosition({5, 2, 3});
    app.Frames(1);
    // The local particle has moved along with its emitter, while the world one still has the place
    // of its birth.
    EXPECT_EQ(local->Particles()[0].position, Vector3(5, 2, 3));
    EXPECT_EQ(world->Particles()[0].position, Vector3(1, 2, 3));
}

TEST_F(ParticleSystemTest, GravityColourAndSizeChangeOverALifetime) {
    auto* ps = Make([](ParticleSystem& p) {
        p.SetStartSpeed({0, 0});
        p.SetShapeRadius(0);
        p.SetGravityModifier(1);
        p.SetStartLifetime({2, 2});
        p.SetStartSize({2, 2});
        p.SetStartColor(Color(1, 1, 1, 1));
        p.SetColorOverLifetime(true, Color(1, 1, 1, 1), Color(1, 0, 0, 0));
        p.SetSizeOverLifetime(true, 1, 0);
        p.SetBursts({{0, 1, 1, 0.01f}});
    });
    ps->Play();
    app.Frames(1);
    // In its birth frame the particle has age zero, so colour and size are exactly the starting
    // ones.
    EXPECT_EQ(ps->Particles()[0].color, Color(1, 1, 1, 1));
    EXPECT_EQ(ps->Particles()[0].size, 2.0f);
    app.Frames(60); // one second: half the lifetime
    const Engine::Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // Half of 9.81 times one second squared is 4.905. Moving in steps of 1/60 s can miss that by
    // about 0.08, which is why the tolerance is wide here and narrow for the velocity.
    EXPECT_NEAR(p.position.y, -4.905f, 0.1f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(p.color.r, 1.0f);
    // The size over the lifetime is a factor on the start size: 2 times 0.5 at half the lifetime.
    EXPECT_NEAR(p.size, 1.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, UnusableSettingsAreLoggedAndReplaced) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // field is the name the log must mention, set applies the bad value, and safe checks what was
    // stored in its place.
    struct Case {
        const char* field;
        std::function<void(ParticleSystem&)> set;
        std::function<bool(const ParticleSystem&)> safe;
    };
    // A value that is not a number gives way to a default, such as 5 for the duration, while a
    // finite one out of range moves to the nearest limit: 0 becomes 0.05 s and 400 degrees becomes
    // 90. An infinite rate becomes 0. For the lifetime {nan, 1} the first end becomes 5 and the
    // ends are then put in order, giving 1 to 5.
    const Case cases[] = {
        {"duration", [&](ParticleSystem& p) { p.SetDuration(nan); }, [](auto& p) { return p.duration() == 5; }},
        {"duration", [](ParticleSystem& p) { p.SetDuration(0); }, [](auto& p) { return p.duration() == 0.05f; }},
        {"rate over time", [](ParticleSystem& p) { p.SetRateOverTime(-5); },
         [](auto& p) { return p.rateOverTime() == 0; }},
        {"rate over time", [&](ParticleSystem& p) { p.SetRateOverTime(inf); },
         [](auto& p) { return p.rateOverTime() == 0; }},
        {"max particles", [](ParticleSystem& p) { p.SetMaxParticles(-1); },
         [](auto& p) { return p.maxParticles() == 0; }},
        {"max particles", [](ParticleSystem& p) { p.SetMaxParticles(std::numeric_limits<int>::max()); },
         [](auto& p) { return p.maxParticles() == ParticleSystem::kMaxCapacity; }},
        {"start lifetime", [&](ParticleSystem& p) { p.SetStartLifetime({nan, 1}); },
         [](auto& p) { return p.startLifetime().min == 1 && p.startLifetime().max == 5; }},
        {"start speed", [&](ParticleSystem& p) { p.SetStartSpeed({nan, nan}); },
         [](auto& p) { return p.startSpeed().min == 0 && p.startSpeed().max == 0; }},
        {"shape angle", [](ParticleSystem& p) { p.SetShapeAngle(400); },
         [](auto& p) { return p.shapeAngle() == 90; }},
        {"burst count", [](ParticleSystem& p) { p.SetBursts({{0, -3, 1, 0.01f}}); },
         [](auto& p) { return p.bursts()[0].count == 0; }},
        {"burst interval", [&](ParticleSystem& p) { p.SetBursts({{0, 3, 5, nan}}); },
         [](auto& p) { return p.bursts()[0].interval == 0.01f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto* ps = Make([](ParticleSystem&) {});
        // Drops anything logged while the system was made, so the line checked below comes from
        // the setter.
        app.log().Clear();
        c.set(*ps);
        EXPECT_TRUE(app.log().Contains(std::string("ParticleSystem 'Emitter': ") + c.field)) << c.field;
        EXPECT_TRUE(c.safe(*ps));
        // After the bad setting the system must still play, and stay within its own limit, which
        // is 0 in one row.
        ps->SetRateOverTime(30);
        ps->Play();
        app.Frames(4);
        EXPECT_LE(ps->particleCount(), ps->maxParticles());
    }
}

TEST_F(ParticleSystemTest, HostileStepsAndEmitCountsChangeNothingOrStayInsideThePool) {
    auto* ps = Make([](ParticleSystem& p) {
        p.SetMaxParticles(100);
        p.SetRateOverTime(10);
    });
    ps->Play();
    for (float dt : {std::numeric_limits<float>::quiet_NaN(), -1.0f, 0.0f, -std::numeric_limits<float>::infinity()}) {
        // Steps that are not a number, negative or zero are ignored: the clock stays at zero and
        // nothing is emitted.
        ps->Simulate(dt);
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_EQ(ps->time(), 0.0f);
    }
    ps->Simulate(1e30f); // a stalled frame counts as ten seconds at most
    // Ten seconds at 10 a second make 100 particles, just the size of the pool, and the 100 s
    // lifetime lets none of them die.
    EXPECT_EQ(ps->particleCount(), 100);
    ps->Clear();
    ps->Emit(-5);
    EXPECT_EQ(ps->particleCount(), 0);
    // Emit adds only what still fits, so even the largest int stops at 100.
    ps->Emit(std::numeric_limits<int>::max());
    EXPECT_EQ(ps->particleCount(), 100);
}

TEST_F(ParticleSystemTest, SettingsLoadFromASceneFile) {
    app.LoadScene("Effects", R"({"objects":[{"name":"Dust","components":[{"type":"Engine.ParticleSystem",
        "fields":{"m_Looping":false,"m_Duration":0.5,"m_MaxParticles":64,"m_RateOverTime":0,
                  "m_StartLifetime":{"min":0.25,"max":0.25},"m_StartSpeed":{"min":2,"max":3},
                  "m_StartColor":{"r":0.5,"g":0.4,"b":0.3,"a":1},"m_Shape":1,"m_SimulationSpace":1,
                  "m_Bursts":[{"time":0,"count":12,"cycles":1,"interval":0.01}],"m_Seed":5}}]}]})");
    auto* ps = app.Find("Dust")->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->looping());
    EXPECT_EQ(ps->maxParticles(), 64);
    // In a scene file, shape and space are stored as numbers; a 1 means sphere here and world on
    // the next line.
    EXPECT_EQ(ps->shape(), Engine::ParticleShape::Sphere);
    EXPECT_EQ(ps->simulationSpace(), Engine::ParticleSpace::World);
    EXPECT_EQ(ps->startSpeed().max, 3.0f);
    EXPECT_TRUE(ps->isPlaying()); // plays on awake by default
    app.Frames(2);
    ASSERT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(ps->Particles()[0].color, Color(0.5f, 0.4f, 0.3f, 1));
    app.Frames(15);
    // A lifetime of 0.25 s is 15 frames, so the burst is gone after these 17.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()); // half a second of cycle, with nothing more to emit
    app.Frames(15);
    // The cycle of 0.5 s is 30 frames. At frame 32 it is over and no particle is left, so the run
    // ends.
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, OutOfRangeNumbersInASceneFileAreLoggedAndReplaced) {
    // Numbers from a file bypass the setters in this test's code, so the same limits are checked
    // for loading. 1e300 does not fit in a float, and 9 names no shape.
    app.LoadScene("Effects", R"({"objects":[{"name":"Dust","components":[{"type":"Engine.ParticleSystem",
        "fields":{"m_Duration":1e300,"m_MaxParticles":-7,"m_RateOverTime":-1e300,"m_Shape":9,
                  "m_Bursts":[{"time":-1,"count":99999999,"cycles":0,"interval":0}]}}]}]})");
    auto* ps = app.Find("Dust")->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->duration(), 5.0f);
    EXPECT_EQ(ps->maxParticles(), 0);
    EXPECT_EQ(ps->rateOverTime(), 0.0f);
    EXPECT_EQ(ps->shape(), Engine::ParticleShape::Cone);
    // The bad burst is repaired field by field and kept, not thrown away.
    ASSERT_EQ(ps->bursts().size(), 1u);
    EXPECT_EQ(ps->bursts()[0].time, 0.0f);
    EXPECT_EQ(ps->bursts()[0].count, ParticleSystem::kMaxCapacity);
    EXPECT_EQ(ps->bursts()[0].cycles, 1);
    for (const char* field : {"duration", "max particles", "rate over time", "shape", "burst time", "burst count",
                              "burst cycles", "burst interval"}) {
        EXPECT_TRUE(app.log().Contains(field)) << field;
    }
    app.Frames(3);
    // The repaired burst asks for a full load, but the limit of 0 particles wins.
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, APooledEffectPlaysAfreshEachTimeItIsSwitchedOn) {
    auto* ps = Make([](ParticleSystem& p) {
        p.SetPlayOnAwake(true);
        p.SetLooping(false);
        p.SetDuration(3);
        p.SetBursts({{0, 6, 1, 0.01f}});
    });
    // Play-on-awake starts the system as Make switches it on, so the burst has fired by the time
    // Make returns.
    EXPECT_EQ(ps->particleCount(), 6);
    app.Frames(30);
    ps->gameObject().SetActive(false); // back to its pool mid-effect
    // Switching the object off clears the particles and ends the run at once, without a frame in
    // between.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    app.Frames(10);
    ps->gameObject().SetActive(true); // taken again
    EXPECT_TRUE(ps->isPlaying());
    // The clock starts again at zero and does not resume at the point where the effect was cut
    // off, so the burst fires again in the next frame.
    EXPECT_EQ(ps->time(), 0.0f);
    app.Frames(1);
    EXPECT_EQ(ps->particleCount(), 6);

    // The counter-example: Make leaves play-on-awake off, so switching the object off and on must
    // not start it.
    auto* manual = Make([](ParticleSystem& p) { p.SetBursts({{0, 2, 1, 0.01f}}); });
    manual->gameObject().SetActive(false);
    manual->gameObject().SetActive(true);
    app.Frames(1);
    EXPECT_FALSE(manual->isPlaying()); // without playOnAwake it waits for Play
    EXPECT_EQ(manual->particleCount(), 0);
}
