#pragma once
// The mine cave ("Config/Mines"), its controller's view of it, and the run's record ("MineData").
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "engine/core/Math.h"

namespace Core::Tech::Config {
class ConfigLoadController;
}

namespace Core::Mines {

struct OrePositionInfo {
    OrePositionInfo() = default;
    OrePositionInfo(const Engine::Vector3& p, const Engine::Quaternion& r) : position(p), rotation(r) {}

    Engine::Vector3 position{0.0f};
    Engine::Quaternion rotation{1, 0, 0, 0};
};

struct MineConfig {
    int32_t height = 0;
    int32_t playerTargetHeight = 0;
    std::vector<Engine::Vector3> offsets;
    int32_t size = 0;
    std::vector<OrePositionInfo> oreOffsets;
};

// The configuration as the mine uses it. Unusable numbers (a size not above 0 or past the largest carve,
// an offset that is not finite) leave no cave, with a log line.
class MineConfigController {
public:
    static constexpr int32_t kMaxSize = 64;

    void Init();
    void Set(const MineConfig& config);

    [[nodiscard]] int32_t Height() const { return m_Height; }
    [[nodiscard]] int32_t PlayerTargetHeight() const { return m_PlayerTargetHeight; }
    [[nodiscard]] const std::vector<Engine::Vector3>& Offsets() const { return m_Offsets; }
    [[nodiscard]] float Size() const { return m_Size; }
    [[nodiscard]] const std::vector<OrePositionInfo>& OrePositionInfos() const { return m_OrePositionInfos; }
    // Whether there is a cave to carve.
    [[nodiscard]] bool IsUsable() const { return m_Size > 0; }

    Core::Tech::Config::ConfigLoadController* m_ConfigLoadController = nullptr;

private:
    int32_t m_Height = 0;
    int32_t m_PlayerTargetHeight = 0;
    std::vector<Engine::Vector3> m_Offsets;
    float m_Size = 0;
    std::vector<OrePositionInfo> m_OrePositionInfos;
};

class MineData final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "MineData"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
    void SetIsMineCreated(bool value) { m_IsMineCreated = value; }

    bool m_IsMineCreated = false;
};

} // namespace Core::Mines
