/*
 * Keeps one shared xorshift128 state that integer and float draws all advance, so a seed or a
 * restored state fixes the whole sequence that follows and an extra draw anywhere shifts it.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace Engine {

namespace {
Random::State Seeded(uint32_t seed) {
    Random::State s{};
    s.x = seed;
    // The added 1 keeps the four words from all being zero, a state that xorshift never leaves:
    // seed 0 gives y = 1.
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}
Random::State& S() {
    static Random::State s =
        Seeded(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return s;
}
} // namespace

void Random::InitState(int32_t seed) { S() = Seeded(static_cast<uint32_t>(seed)); }

uint32_t Random::NextUInt() {
    State& s = S();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (min == max) {
        // No draw is made here, so the sequence stays put and the modulo below never divides by
        // zero.
        return min;
    }
    if (max > min) {
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(min + static_cast<int64_t>(NextUInt() % span));
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
    return static_cast<int32_t>(min - static_cast<int64_t>(NextUInt() % span));
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Random::State Random::GetState() { return S(); }
void Random::SetState(State s) { S() = s; }

} // namespace Engine
