#pragma once
// The treasure kinds ("Config/Treasure"), the detector's ranges ("Config/Treasure/Detector") and the
// record of the small treasures met so far ("TreasureSave").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "Core/Treasure/TreasureRewards.h"
#include "Localization/Runtime/LocalizedString.h"

namespace Core::Treasure::Data {

struct TreasureElementConfig {
    int32_t id = 0;
    TarnPlugins::Localization::LocalizedString lkey_title;
    // At least one; the first decides the window's reward text.
    std::vector<std::shared_ptr<Core::Reward::IReward>> rewards;

    [[nodiscard]] int32_t Id() const { return id; }
};

struct TreasureMainConfig {
    std::vector<TreasureElementConfig> elements;

    // Empty when usable: every kind has at least one reward and no reward is missing.
    [[nodiscard]] std::string Validate() const;
};

struct TreasureDetectorConfig {
    float distance = 0;
    float angle_near = 0;
    float angle_exact = 0;

    // Empty when usable: finite, not negative, the exact angle the tighter one.
    [[nodiscard]] std::string Validate() const;
};

struct TreasureElementSave {
    int32_t index = 0;
    int32_t treasure_id = 0;
    std::string lkey_title;
    bool is_collected = false;
};

class TreasureSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "TreasureSave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
    // The entry of a mark's place number, or null.
    [[nodiscard]] TreasureElementSave* Find(int32_t index);

    std::vector<TreasureElementSave> elements;
};

} // namespace Core::Treasure::Data
