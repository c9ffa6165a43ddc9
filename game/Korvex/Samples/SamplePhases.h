#pragma once
// The phases of the machine's test scene.

struct PhaseT1 {
    static constexpr const char* Name = "PhaseT1";
};
struct PhaseT2 {
    static constexpr const char* Name = "PhaseT2";
};
struct PhaseT3 {
    static constexpr const char* Name = "PhaseT3";
};
