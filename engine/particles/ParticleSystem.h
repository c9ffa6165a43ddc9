#pragma once
// A particle emitter. It simulates in its own Update, with or without a renderer, so game code that
// plays and stops effects behaves the same headless. Particles live in a fixed pool of `maxParticles`
// made once; the live ones are packed at the front and handed to the renderer as a span. Random
// values come from the system's own seeded stream, so a run is repeatable and effects never shift the
// game's shared random numbers.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/reflect/Type.h"

namespace Engine {

struct Particle {
    // World space: what the renderer draws.
    Vector3 position{0.0f};
    float size = 0;
    Color color;
    // In the simulation space (the emitter's local space or the world).
    Vector3 simPosition{0.0f};
    Vector3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float startSize = 0;
    Color startColor;
};

enum class ParticleShape { Cone = 0, Sphere = 1 };
enum class ParticleSpace { Local = 0, World = 1 };
enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

// A value picked uniformly between min and max for each new particle.
struct ParticleRange {
    float min = 1;
    float max = 1;
};

// `count` particles at `time` seconds into each cycle of the emitter, `cycles` times, `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

class ParticleSystem : public Component {
public:
    static constexpr int kMaxCapacity = 100000;

    void Awake() override;
    // With playOnAwake, each enable plays from the start; a disable stops and clears.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts emitting (restarting a stopped system from time 0); a playing system is left as it is.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle; emission goes on if playing.
    void Clear();
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // Advances the simulation by `dt` seconds; Update calls it with the frame's delta time.
    void Simulate(float dt);

    // Played and not stopped; a one-shot past its duration plays on until its last particle dies.
    [[nodiscard]] bool isPlaying() const { return m_Playing; }
    // Playing and not past its duration.
    [[nodiscard]] bool isEmitting() const { return m_Emitting; }
    // Not playing and no particle alive.
    [[nodiscard]] bool isStopped() const { return !m_Playing && m_Count == 0; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(m_Count); }
    // Seconds into the current cycle.
    [[nodiscard]] float time() const { return static_cast<float>(m_CycleTime); }
    [[nodiscard]] std::span<const Particle> Particles() const { return {m_Pool.data(), m_Count}; }

    // Settings (also the serialized fields); changing them takes effect from the next particle.
    bool looping() const { return m_Looping; }
    void SetLooping(bool v) { m_Looping = v; }
    float duration() const { return m_Duration; }
    void SetDuration(float v);
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool v) { m_PlayOnAwake = v; }
    int maxParticles() const { return m_MaxParticles; }
    void SetMaxParticles(int v);
    ParticleRange startLifetime() const { return m_StartLifetime; }
    void SetStartLifetime(ParticleRange v);
    ParticleRange startSpeed() const { return m_StartSpeed; }
    void SetStartSpeed(ParticleRange v);
    ParticleRange startSize() const { return m_StartSize; }
    void SetStartSize(ParticleRange v);
    Color startColor() const { return m_StartColor; }
    void SetStartColor(Color v) { m_StartColor = v; }
    float gravityModifier() const { return m_GravityModifier; }
    void SetGravityModifier(float v);
    float rateOverTime() const { return m_RateOverTime; }
    void SetRateOverTime(float v);
    const std::vector<ParticleBurst>& bursts() const { return m_Bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts);
    ParticleShape shape() const { return m_Shape; }
    void SetShape(ParticleShape v) { m_Shape = v; }
    float shapeAngle() const { return m_ShapeAngle; }
    void SetShapeAngle(float degrees);
    float shapeRadius() const { return m_ShapeRadius; }
    void SetShapeRadius(float v);
    ParticleSpace simulationSpace() const { return m_SimulationSpace; }
    void SetSimulationSpace(ParticleSpace v) { m_SimulationSpace = v; }
    // Multipliers of the start colour and size, from birth (first) to death (second).
    void SetColorOverLifetime(bool enabled, Color birth, Color death);
    void SetSizeOverLifetime(bool enabled, float birth, float death);
    int32_t seed() const { return m_Seed; }
    void SetSeed(int32_t seed) { m_Seed = seed; }

private:
    DIGSITE_REFLECTED;
    void Sanitize();
    void EnsurePool();
    void Restart();
    void EmitOverTime(double dt);
    void FireBursts(double from, double to);
    void EmitOne();
    void Age(float dt);
    void WriteWorldPositions();

    bool m_Looping = true;
    float m_Duration = 5;
    bool m_PlayOnAwake = true;
    int m_MaxParticles = 1000;
    ParticleRange m_StartLifetime{5, 5};
    ParticleRange m_StartSpeed{5, 5};
    ParticleRange m_StartSize{1, 1};
    Color m_StartColor = Color::White();
    float m_GravityModifier = 0;
    float m_RateOverTime = 10;
    std::vector<ParticleBurst> m_Bursts;
    ParticleShape m_Shape = ParticleShape::Cone;
    float m_ShapeAngle = 25;
    float m_ShapeRadius = 1;
    ParticleSpace m_SimulationSpace = ParticleSpace::Local;
    bool m_ColorOverLifetime = false;
    Color m_ColorAtBirth = Color::White();
    Color m_ColorAtDeath = Color::White();
    bool m_SizeOverLifetime = false;
    float m_SizeAtBirth = 1;
    float m_SizeAtDeath = 1;
    int32_t m_Seed = 1;

    std::vector<Particle> m_Pool;
    size_t m_Count = 0;
    bool m_Playing = false;
    bool m_Emitting = false;
    bool m_Sanitized = false;
    double m_CycleTime = 0;
    double m_EmitDebt = 0;
    Random::State m_Random{};
};

} // namespace Engine
