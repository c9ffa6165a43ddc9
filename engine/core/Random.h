#pragma once
// The engine's one shared seeded generator (xorshift128).
#include <cstdint>

namespace Engine {

class Random {
public:
    static void InitState(int32_t seed);
    // [min, max) for integers; equal bounds give the bound; reversed bounds give (max, min].
    [[nodiscard]] static int32_t Range(int32_t min, int32_t max);
    // [min, max], both included.
    [[nodiscard]] static float Range(float min, float max);
    // [0, 1], both included.
    [[nodiscard]] static float value();
    [[nodiscard]] static uint32_t NextUInt();

    struct State {
        uint32_t x, y, z, w;
    };
    [[nodiscard]] static State GetState();
    static void SetState(State s);
};

} // namespace Engine
