#pragma once
// The flag models ("Config/FlagConfig") and the standing flags ("FlagSave"), each with the location it
// stands in (an entry written before flags knew their location belongs to location 1).
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "engine/core/Math.h"

namespace Core::Flags {

struct FlagConfig {
    std::vector<std::string> prefabs_keys;
};

struct FlagPositionInfo {
    FlagPositionInfo() = default;
    explicit FlagPositionInfo(int32_t flagId) : id(flagId) {}
    FlagPositionInfo(int32_t flagId, const Engine::Vector3& p, const Engine::Quaternion& r, std::string key,
                     int32_t location = 1)
        : id(flagId), rotation(r), position(p), prefabKey(std::move(key)), location_id(location) {}

    int32_t id = 0;
    Engine::Quaternion rotation{1, 0, 0, 0};
    Engine::Vector3 position{0.0f};
    std::string prefabKey;
    int32_t location_id = 1;
};

class FlagSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "FlagSave"; }
    void WhenCreateNewData() override { flag_positions.clear(); }
    void BeforeSerialize() override {}

    std::vector<FlagPositionInfo> flag_positions;
};

} // namespace Core::Flags
