/*
 * Translates layer names to bit numbers and back through one table of 32 names, shared by all
 * calls and changeable at run time with SetName.
 */
#include "engine/core/Layers.h"

#include <array>

namespace Engine {

namespace {
// Built on first use, so lookups work even during static initialisation. Unnamed slots hold empty
// strings.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Terrain";
        n[9] = "Treasure";
        n[10] = "Interactive";
        n[11] = "Fizzle";
        n[12] = "Barrier";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    // An empty name would otherwise match the first unnamed slot, 3 in the starting table.
    if (name.empty()) {
        return -1;
    }
    const auto& n = Names();
    for (int i = 0; i < 32; ++i) {
        if (n[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) {
        Names()[layer] = std::move(name);
    }
}

// {"Terrain", "Barrier"} gives 1 << 8 | 1 << 12 = 0x1100.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        const int l = NameToLayer(n);
        if (l >= 0) {
            mask |= 1u << l;
        }
    }
    return mask;
}

} // namespace Engine
