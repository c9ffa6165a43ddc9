#pragma once
// The saved ore of the world ("OreSpawnSave"): every spawned piece that has not been taken, with its spawn
// point. Rotation is not kept.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "Core/Tech/Save/IDeserializable.h"
#include "engine/core/Math.h"

namespace Core::Ore::Data {

struct OreSpawnElementSave {
    OreSpawnElementSave() = default;
    OreSpawnElementSave(int32_t oreId, const Engine::Vector3& at) : ore_id(oreId), position(at) {}

    int32_t ore_id = 0;
    Engine::Vector3 position{0.0f};
};

class OreSpawnSave final : public Common::Data::IData, public Core::Tech::Save::IDeserializable {
public:
    [[nodiscard]] std::string Name() const override { return "OreSpawnSave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
    // Drops entries a damaged file can hold (a position that is not finite): they could never be placed.
    void AfterDeserialize() override;

    std::vector<OreSpawnElementSave> elements;
};

} // namespace Core::Ore::Data
