#pragma once
// The bunker areas of the locations ("Config/BunkerArea") and which of them are carved ("BunkerAreaSave").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "engine/core/Math.h"

namespace Core::Tech::Config {
class ConfigLoadController;
}

namespace Core::Barrier {

struct BunkerAreaInfo {
    Engine::Vector3 position{0.0f};
    float size = 0;
    int32_t index = 0;
};

struct BunkerAreaConfig {
    std::vector<BunkerAreaInfo> bunker_area_infos;
};

struct BunkerAreaSaveInfo {
    BunkerAreaSaveInfo() = default;
    explicit BunkerAreaSaveInfo(int32_t id) : index(id) {}
    BunkerAreaSaveInfo(int32_t id, bool digging) : index(id), is_digging(digging) {}
    void SetIsDigging(bool value) { is_digging = value; }

    int32_t index = 0;
    bool is_digging = false;
};

class BunkerAreaSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "BunkerAreaSave"; }
    void WhenCreateNewData() override { elements.clear(); }
    void BeforeSerialize() override {}

    std::vector<BunkerAreaSaveInfo> elements;
};

// Loads the configuration once; an area whose numbers are unusable (a size not above 0 or past the
// largest carve, a position that is not finite) is dropped with a log line.
class BunkerAreaConfigController {
public:
    // The largest bunker carve the configuration may ask for.
    static constexpr float kMaxSize = 64;

    void Init();
    [[nodiscard]] const std::vector<BunkerAreaInfo>& BunkerAreaInfos() const { return m_Infos; }
    void SetInfos(std::vector<BunkerAreaInfo> infos);

    Core::Tech::Config::ConfigLoadController* m_ConfigLoadController = nullptr;

private:
    std::vector<BunkerAreaInfo> m_Infos;
};

} // namespace Core::Barrier
