#pragma once
// Health's configuration ("Config/Health") and its saved record ("HealthSave").
#include <cstdint>
#include <string>

#include "Common/Data/IData.h"

namespace Core::Health::Data {

struct HealthConfig {
    // Fall height per damage step.
    int32_t heightDivider = 5;
    int32_t floatingDamage = 10;
    int32_t floatingBarrierDamage = 15;
    // Damage per lava tick (one a second).
    int32_t lavaDamage = 10;
    int32_t bombDamage = 30;
    // Health at or below which the restore button shows.
    int32_t warning_level = 30;
    // Health a rewarded ad gives back.
    int32_t restore_by_ads = 30;

    // Empty when usable: a divider above 0 (it divides every fall) and no negative amounts.
    [[nodiscard]] std::string Validate() const;
};

class HealthSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "HealthSave"; }
    void WhenCreateNewData() override { health = 100; }
    void BeforeSerialize() override {}

    int32_t health = 100;
};

} // namespace Core::Health::Data
