#pragma once
// Named layers 0-31. The game's layers: 8 Terrain, 9 Treasure, 10 Interactive, 11 Fizzle, 12 Barrier.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;
    static constexpr int Terrain = 8;
    static constexpr int Treasure = 9;
    static constexpr int Interactive = 10;
    static constexpr int Fizzle = 11;
    static constexpr int Barrier = 12;

    // -1 when no layer has the name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    [[nodiscard]] static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // A bit mask of the named layers; unknown names add nothing.
    [[nodiscard]] static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycast);
};

} // namespace Engine
