/*
 * Simulates one emitter's particles on the CPU and keeps their world positions ready for drawing.
 * Settings are forced into usable ranges before the first play or emission, then each Simulate
 * ages the live particles, emits new ones and writes world positions, in that order. All emission,
 * by rate, by burst or by direct call, goes through Emit, which draws from the system's own random
 * state. The first m_Count entries of m_Pool are the live particles, and every step relies on that
 * packing.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

DIGSITE_TYPE(Engine::ParticleRange, "Engine.ParticleRange")
    .Module("Engine")
    .Field("min", &Engine::ParticleRange::min)
    .Field("max", &Engine::ParticleRange::max);

DIGSITE_TYPE(Engine::ParticleBurst, "Engine.ParticleBurst")
    .Module("Engine")
    .Field("time", &Engine::ParticleBurst::time)
    .Field("count", &Engine::ParticleBurst::count)
    .Field("cycles", &Engine::ParticleBurst::cycles)
    .Field("interval", &Engine::ParticleBurst::interval);

// Lists the settings only; the pool, clock, emission debt and random state are left out because
// Play and EnsurePool rebuild them. The entries are member pointers, which bypass the setters'
// checks, hence Sanitize.
DIGSITE_TYPE(Engine::ParticleSystem, "Engine.ParticleSystem")
    .Module("Engine")
    .Field("m_Looping", &Engine::ParticleSystem::m_Looping)
    .Field("m_Duration", &Engine::ParticleSystem::m_Duration)
    .Field("m_PlayOnAwake", &Engine::ParticleSystem::m_PlayOnAwake)
    .Field("m_MaxParticles", &Engine::ParticleSystem::m_MaxParticles)
    .Field("m_StartLifetime", &Engine::ParticleSystem::m_StartLifetime)
    .Field("m_StartSpeed", &Engine::ParticleSystem::m_StartSpeed)
    .Field("m_StartSize", &Engine::ParticleSystem::m_StartSize)
    .Field("m_StartColor", &Engine::ParticleSystem::m_StartColor)
    .Field("m_GravityModifier", &Engine::ParticleSystem::m_GravityModifier)
    .Field("m_RateOverTime", &Engine::ParticleSystem::m_RateOverTime)
    .Field("m_Bursts", &Engine::ParticleSystem::m_Bursts)
    .Field("m_Shape", &Engine::ParticleSystem::m_Shape)
    .Field("m_ShapeAngle", &Engine::ParticleSystem::m_ShapeAngle)
    .Field("m_ShapeRadius", &Engine::ParticleSystem::m_ShapeRadius)
    .Field("m_SimulationSpace", &Engine::ParticleSystem::m_SimulationSpace)
    .Field("m_ColorOverLifetime", &Engine::ParticleSystem::m_ColorOverLifetime)
    .Field("m_ColorAtBirth", &Engine::ParticleSystem::m_ColorAtBirth)
    .Field("m_ColorAtDeath", &Engine::ParticleSystem::m_ColorAtDeath)
    .Field("m_SizeOverLifetime", &Engine::ParticleSystem::m_SizeOverLifetime)
    .Field("m_SizeAtBirth", &Engine::ParticleSystem::m_SizeAtBirth)
    .Field("m_SizeAtDeath", &Engine::ParticleSystem::m_SizeAtDeath)
    .Field("m_Seed", &Engine::ParticleSystem::m_Seed);

namespace Engine {

namespace {

constexpr float kGravity = -9.81f;
// EmitOverTime advances at most one duration per pass, so a looping system with a duration of 0
// would never use up its step.
constexpr float kMinDuration = 0.05f;
// A frame longer than this is simulated as this long: a stalled frame must not emit minutes of particles.
constexpr float kMaxStep = 10.0f;
// Float frame times add up a hair short of round figures; this keeps "10 a second" at 10 per 60 frames.
constexpr double kEmitSlack = 1e-6;
// The same allowance for ages: with a lifetime of 0.5, a summed age of 0.499995 already counts as
// the end.
constexpr float kAgeSlack = 1e-5f;

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// `v` when finite and inside [lo, hi]; otherwise a warning and `fallback` (clamped when merely out of range).
float Checked(const ParticleSystem& ps, const char* what, float v, float lo, float hi, float fallback) {
    if (std::isfinite(v) && v >= lo && v <= hi) {
        return v;
    }
    // Only a finite value has a nearest bound: a shape angle of 120 becomes 90, while NaN or
    // infinity becomes the fallback of 25.
    const float safe = std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
    Debug::LogWarning("ParticleSystem '" + ps.GetName() + "': " + what + " " + Number(v) +
                      " is not usable; using " + Number(safe));
    return safe;
}

int CheckedInt(const ParticleSystem& ps, const char* what, int v, int lo, int hi) {
    if (v >= lo && v <= hi) {
        return v;
    }
    const int safe = std::clamp(v, lo, hi);
    Debug::LogWarning("ParticleSystem '" + ps.GetName() + "': " + what + " " + std::to_string(v) +
                      " is not usable; using " + std::to_string(safe));
    return safe;
}

ParticleRange CheckedRange(const ParticleSystem& ps, const char* what, ParticleRange r, float lo, float hi,
                           float fallback) {
    r.min = Checked(ps, what, r.min, lo, hi, fallback);
    // The checked minimum is the fallback here, so {3, NaN} becomes {3, 3}. A reversed pair is
    // swapped below: {5, 2} becomes {2, 5}.
    r.max = Checked(ps, what, r.max, lo, hi, r.min);
    if (r.max < r.min) {
        std::swap(r.min, r.max);
    }
    return r;
}

Color CheckedColor(const ParticleSystem& ps, const char* what, Color c) {
    // Channels above 1 are allowed. Negative ones become 0 and non-finite ones become 1.
    for (float* ch : {&c.r, &c.g, &c.b, &c.a}) {
        *ch = Checked(ps, what, *ch, 0.0f, 1e6f, 1.0f);
    }
    return c;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Draws from the system's own stream through the engine generator, leaving the shared stream untouched.
class OwnStream {
public:
    // Saves the shared state before installing the system's own. Scopes over the same state must
    // not nest: the inner one would start from the stored state and repeat numbers already drawn.
    explicit OwnStream(Random::State& own) : m_Own(own), m_Shared(Random::GetState()) { Random::SetState(own); }
    ~OwnStream() {
        // The advanced state has to be stored before the shared one is put back, or the next batch
        // would repeat this one.
        m_Own = Random::GetState();
        Random::SetState(m_Shared);
    }
    OwnStream(const OwnStream&) = delete;
    OwnStream& operator=(const OwnStream&) = delete;

private:
    Random::State& m_Own;
    Random::State m_Shared;
};

// Seeding works only on the engine's generator, so the shared state is set aside and restored
// around it.
Random::State SeededState(int32_t seed) {
    const Random::State shared = Random::GetState();
    Random::InitState(seed);
    const Random::State own = Random::GetState();
    Random::SetState(shared);
    return own;
}

} // namespace

void ParticleSystem::Awake() {
    Sanitize();
    EnsurePool();
}

// A pooled effect plays afresh each time its object is taken out and switched on.
void ParticleSystem::OnEnable() {
    if (m_PlayOnAwake) {
        Play();
    }
}

// Switched off, an effect keeps nothing for later: it would show stale particles when switched on.
void ParticleSystem::OnDisable() { Stop(ParticleStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// Values from files and setters alike pass through here, so the simulation only sees usable numbers.
void ParticleSystem::Sanitize() {
    // Set first so that SetMaxParticles below also sizes the pool, and so that Play and Emit don't
    // sanitize again.
    m_Sanitized = true;
    SetDuration(m_Duration);
    SetMaxParticles(m_MaxParticles);
    SetStartLifetime(m_StartLifetime);
    SetStartSpeed(m_StartSpeed);
    SetStartSize(m_StartSize);
    m_StartColor = CheckedColor(*this, "start colour", m_StartColor);
    SetGravityModifier(m_GravityModifier);
    SetRateOverTime(m_RateOverTime);
    // The list is moved into the by-value parameter and comes back once checked, without a copy.
    SetBursts(std::move(m_Bursts));
    SetShapeAngle(m_ShapeAngle);
    SetShapeRadius(m_ShapeRadius);
    SetColorOverLifetime(m_ColorOverLifetime, m_ColorAtBirth, m_ColorAtDeath);
    SetSizeOverLifetime(m_SizeOverLifetime, m_SizeAtBirth, m_SizeAtDeath);
    // An enum loaded as a number can hold a value that has no name.
    if (m_Shape != ParticleShape::Cone && m_Shape != ParticleShape::Sphere) {
        Debug::LogWarning("ParticleSystem '" + GetName() + "': unknown shape " +
                          std::to_string(static_cast<int>(m_Shape)) + "; using a cone");
        m_Shape = ParticleShape::Cone;
    }
    if (m_SimulationSpace != ParticleSpace::Local && m_SimulationSpace != ParticleSpace::World) {
        Debug::LogWarning("ParticleSystem '" + GetName() + "': unknown simulation space " +
                          std::to_string(static_cast<int>(m_SimulationSpace)) + "; using local");
        m_SimulationSpace = ParticleSpace::Local;
    }
}

void ParticleSystem::SetDuration(float v) { m_Duration = Checked(*this, "duration", v, kMinDuration, 1e6f, 5.0f); }

void ParticleSystem::SetMaxParticles(int v) {
    m_MaxParticles = CheckedInt(*this, "max particles", v, 0, kMaxCapacity);
    // Before the settings are sanitized only the number is stored; afterwards the pool follows at
    // once, and shrinking it drops the live particles past the new end.
    if (m_Sanitized) {
        EnsurePool();
    }
}

void ParticleSystem::SetStartLifetime(ParticleRange v) {
    m_StartLifetime = CheckedRange(*this, "start lifetime", v, 0.001f, 1e6f, 5.0f);
}

void ParticleSystem::SetStartSpeed(ParticleRange v) {
    m_StartSpeed = CheckedRange(*this, "start speed", v, -1e6f, 1e6f, 0.0f);
}

void ParticleSystem::SetStartSize(ParticleRange v) { m_StartSize = CheckedRange(*this, "start size", v, 0, 1e6f, 1.0f); }

void ParticleSystem::SetGravityModifier(float v) {
    m_GravityModifier = Checked(*this, "gravity modifier", v, -1e6f, 1e6f, 0.0f);
}

void ParticleSystem::SetRateOverTime(float v) {
    m_RateOverTime = Checked(*this, "rate over time", v, 0, 1e6f, 0.0f);
}

void ParticleSystem::SetBursts(std::vector<ParticleBurst> bursts) {
    for (ParticleBurst& b : bursts) {
        b.time = Checked(*this, "burst time", b.time, 0, 1e6f, 0.0f);
        b.count = CheckedInt(*this, "burst count", b.count, 0, kMaxCapacity);
        b.cycles = CheckedInt(*this, "burst cycles", b.cycles, 1, 10000);
        // The interval must stay above zero because FireBursts divides by it.
        b.interval = Checked(*this, "burst interval", b.interval, 0.001f, 1e6f, 0.01f);
    }
    m_Bursts = std::move(bursts);
}

void ParticleSystem::SetShapeAngle(float degrees) {
    m_ShapeAngle = Checked(*this, "shape angle", degrees, 0, 90, 25.0f);
}

void ParticleSystem::SetShapeRadius(float v) { m_ShapeRadius = Checked(*this, "shape radius", v, 0, 1e6f, 1.0f); }

void ParticleSystem::SetColorOverLifetime(bool enabled, Color birth, Color death) {
    m_ColorOverLifetime = enabled;
    m_ColorAtBirth = CheckedColor(*this, "colour at birth", birth);
    m_ColorAtDeath = CheckedColor(*this, "colour at death", death);
}

void ParticleSystem::SetSizeOverLifetime(bool enabled, float birth, float death) {
    m_SizeOverLifetime = enabled;
    m_SizeAtBirth = Checked(*this, "size at birth", birth, 0, 1e6f, 1.0f);
    m_SizeAtDeath = Checked(*this, "size at death", death, 0, 1e6f, 1.0f);
}

// Keeps m_Count within the pool, which Emit's subtraction relies on. A resize can move the
// storage, so a span from Particles() must not be kept across it.
void ParticleSystem::EnsurePool() {
    m_Pool.resize(static_cast<size_t>(m_MaxParticles));
    m_Count = std::min(m_Count, m_Pool.size());
}

// Reseeding makes each play with the same seed and settings draw the same numbers. Live particles
// are kept, so those left by a plain Stop fade out beside the new ones.
void ParticleSystem::Restart() {
    m_CycleTime = 0;
    m_EmitDebt = 0;
    m_Random = SeededState(m_Seed);
}

void ParticleSystem::Play() {
    if (!m_Sanitized) {
        Sanitize();
        EnsurePool();
    }
    // Both flags are needed: a one-shot past its duration is still playing but no longer emitting,
    // and Play restarts it.
    if (m_Playing && m_Emitting) {
        return;
    }
    Restart();
    m_Playing = true;
    m_Emitting = true;
}

// Without clearing, the remaining particles live out their time, since Simulate ages them whether
// or not the system is playing.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    m_Playing = false;
    m_Emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

// Slots are not wiped; EmitOne overwrites them as they are reused.
void ParticleSystem::Clear() { m_Count = 0; }

void ParticleSystem::Emit(int count) {
    if (!m_Sanitized) {
        Sanitize();
        EnsurePool();
    }
    if (count <= 0) {
        return;
    }
    // What doesn't fit is dropped, not queued: with a pool of 1000 and 990 alive, Emit(25) adds
    // 10.
    const size_t room = m_Pool.size() - m_Count;
    const size_t n = std::min(room, static_cast<size_t>(count));
    if (n == 0) {
        return;
    }
    OwnStream stream(m_Random);
    for (size_t i = 0; i < n; ++i) {
        EmitOne();
    }
    // A reused slot still holds its old world position, so it is written now for anyone reading
    // Particles() before the next step.
    WriteWorldPositions();
}

// The caller must have checked for room and hold an OwnStream. The order of the draws is part of
// the result: changing it changes what a given seed produces.
void ParticleSystem::EmitOne() {
    Vector3 pos{0.0f};
    Vector3 dir{0.0f, 0.0f, 1.0f};
    const float phi = Random::Range(0.0f, 2.0f * 3.14159265f);
    if (m_Shape == ParticleShape::Sphere) {
        // An even height and an even angle spread directions evenly over the sphere. A height of
        // 0.6 leaves a ring of radius 0.8.
        const float z = Random::Range(-1.0f, 1.0f);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {ring * std::cos(phi), ring * std::sin(phi), z};
        // The cube root fills the ball evenly: half the radius encloses an eighth of the volume,
        // so a draw of 0.125 lands at 0.5 of the radius.
        pos = dir * (m_ShapeRadius * std::cbrt(Random::value()));
    } else {
        // A disc at the base; the farther out a particle starts, the more it leans toward the cone's rim.
        const float reach = std::sqrt(Random::value());
        pos = Vector3(std::cos(phi), std::sin(phi), 0.0f) * (m_ShapeRadius * reach);
        const float theta = m_ShapeAngle * Math::Deg2Rad * reach;
        dir = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
    }
    Particle& p = m_Pool[m_Count++];
    const float speed = Random::Range(m_StartSpeed.min, m_StartSpeed.max);
    p.lifetime = Random::Range(m_StartLifetime.min, m_StartLifetime.max);
    p.startSize = Random::Range(m_StartSize.min, m_StartSize.max);
    p.startColor = m_StartColor;
    p.age = 0;
    // World particles are converted once, at birth, so moving the emitter later leaves them where
    // they are. Local ones are converted at every write.
    if (m_SimulationSpace == ParticleSpace::World) {
        p.simPosition = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.simPosition = pos;
        p.velocity = dir * speed;
    }
    // Matches what Age computes at t = 0, as a new particle is shown before it is first aged.
    p.size = p.startSize * (m_SizeOverLifetime ? m_SizeAtBirth : 1.0f);
    p.color = m_ColorOverLifetime ? Multiply(p.startColor, m_ColorAtBirth) : p.startColor;
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) {
        return; // zero, negative or NaN: nothing happens
    }
    dt = std::min(dt, kMaxStep);
    // Catches a first call before the pool exists, and a maximum changed without its setter.
    if (m_Pool.size() != static_cast<size_t>(m_MaxParticles)) {
        EnsurePool();
    }
    // Ageing first frees slots for this step's emission and keeps newborn particles from being
    // aged in the step that made them.
    Age(dt);
    if (m_Emitting) {
        EmitOverTime(dt);
    }
    if (m_Playing && !m_Emitting && m_Count == 0) {
        m_Playing = false; // a finished one-shot stops once its last particle is gone
    }
    WriteWorldPositions();
}

void ParticleSystem::Age(float dt) {
    // The velocity change for this step: with a modifier of 1 and dt of 0.02 it is -0.1962 along
    // world y.
    Vector3 gravity(0.0f, kGravity * m_GravityModifier * dt, 0.0f);
    if (m_SimulationSpace == ParticleSpace::Local && m_GravityModifier != 0) {
        // Local velocities need the pull in local axes, so that particles fall toward world down
        // even from a tilted emitter.
        gravity = transform().InverseTransformDirection(gravity);
    }
    for (size_t i = 0; i < m_Count;) {
        Particle& p = m_Pool[i];
        p.age += dt;
        if (p.age >= p.lifetime - kAgeSlack) {
            p = m_Pool[--m_Count]; // the last live one takes the dead one's place
            // The index stays put because the particle just moved here has not been aged yet. Pool
            // order is therefore not birth order.
            continue;
        }
        // Velocity changes before position, so this step's movement already includes its gravity.
        p.velocity += gravity;
        p.simPosition += p.velocity * dt;
        // Stays below 1, since a particle that reached its lifetime was removed above. With size 1
        // at birth and 0 at death, t = 0.25 gives 0.75 of the start size.
        const float t = p.age / p.lifetime;
        p.size = p.startSize * (m_SizeOverLifetime ? m_SizeAtBirth + (m_SizeAtDeath - m_SizeAtBirth) * t : 1.0f);
        p.color = m_ColorOverLifetime ? Multiply(p.startColor, Color::Lerp(m_ColorAtBirth, m_ColorAtDeath, t))
                                      : p.startColor;
        ++i;
    }
}

// Splits the step at cycle ends: bursts fire once per cycle, and a one-shot stops emitting at its end.
void ParticleSystem::EmitOverTime(double dt) {
    const double duration = m_Duration;
    while (dt > 0 && m_Emitting) {
        // Stops at the cycle's end: with a duration of 5 and the clock at 4.9, a dt of 0.25 runs
        // as 0.1 and then 0.15 in the next cycle.
        const double step = std::min(dt, duration - m_CycleTime);
        const double from = m_CycleTime;
        m_CycleTime += step;
        dt -= step;
        if (dt < kEmitSlack) {
            dt = 0; // a frame's rounding past the cycle's end does not start the next cycle early
        }
        // Bursts come before the steady rate, so they get the remaining room when the pool is
        // nearly full.
        FireBursts(from, m_CycleTime);
        // Carries fractions between frames and cycles: at 10 a second and 60 frames a second each
        // frame adds about 0.167, and a particle appears on the sixth.
        m_EmitDebt += m_RateOverTime * step;
        const double whole = std::floor(m_EmitDebt + kEmitSlack);
        // The slack can round up a debt just short of a whole number, which would leave a tiny
        // negative rest.
        m_EmitDebt = std::max(0.0, m_EmitDebt - whole);
        // The cap loses nothing, as the pool never holds more than kMaxCapacity. The debt is
        // already paid in full, so the excess is not emitted later.
        Emit(static_cast<int>(std::min<double>(whole, kMaxCapacity)));
        if (m_CycleTime >= duration - kEmitSlack) {
            if (m_Looping) {
                m_CycleTime = 0;
            } else {
                m_CycleTime = duration;
                // Ends the loop too; Simulate clears m_Playing once no particle is left.
                m_Emitting = false;
            }
        }
    }
}

// Bursts due in (from, to] of the current cycle, a burst at 0 with the cycle's first step: what is due
// by a frame's end time has happened by then.
void ParticleSystem::FireBursts(double from, double to) {
    // The -1 lets a burst at 0 in. Otherwise this lower bound equals the previous window's upper
    // bound, so a burst on the border fires in exactly one of them.
    const double lo = from <= 0 ? -1.0 : from + kEmitSlack;
    const double hi = to + kEmitSlack;
    for (const ParticleBurst& b : m_Bursts) {
        // Jumps to the first repeat not yet due instead of walking through past ones: with time 1,
        // interval 0.5 and lo 1.7, 1.4 rounds up to repeat 2, at 2.0. The clamp gives 0 before the
        // first repeat and an empty loop after the last.
        const double first = std::ceil((lo - b.time) / b.interval - 1e-9);
        for (int c = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(b.cycles))); c < b.cycles; ++c) {
            const double at = b.time + static_cast<double>(c) * b.interval;
            if (at >= hi) {
                break;
            }
            // The small allowance in `first` can pick a repeat just before the window, which this
            // test drops.
            if (at >= lo) {
                Emit(b.count);
            }
        }
    }
}

void ParticleSystem::WriteWorldPositions() {
    if (m_SimulationSpace == ParticleSpace::World) {
        for (size_t i = 0; i < m_Count; ++i) {
            m_Pool[i].position = m_Pool[i].simPosition;
        }
        return;
    }
    // Uses the emitter's current matrix for all live particles, so local ones follow it as it
    // moves. The 1 in the fourth component makes the translation apply.
    const Matrix4x4 m = transform().localToWorldMatrix();
    for (size_t i = 0; i < m_Count; ++i) {
        m_Pool[i].position = Vector3(m * Vector4(m_Pool[i].simPosition, 1.0f));
    }
}

} // namespace Engine
