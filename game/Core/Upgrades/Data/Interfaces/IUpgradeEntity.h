/*
 * Describes one upgrade level and the interface through which UpgradeController reads, sells and
 * resets an item without knowing its type.
 */
#pragma once
// An upgradeable item: the shovel, the ore bag.
#include <cstdint>
#include <string>

namespace Core::Upgrades::Data {

struct UpgradeLevelConfig {
    // Paid to leave this level, not to reach it: Buy charges the current level's record.
    int64_t m_Price = 0;
    std::string m_TitleKey;
    std::string m_TipKey;
    std::string m_IconKey;
    int32_t m_From = 0;
    int32_t m_To = 0;
};

} // namespace Core::Upgrades::Data

namespace Core::Upgrades::Data::Interfaces {

class IUpgradeEntity {
public:
    virtual ~IUpgradeEntity() = default;
    [[nodiscard]] virtual int32_t Index() const = 0;
    [[nodiscard]] virtual std::string Analytics() const = 0;
    [[nodiscard]] virtual std::string IconName() const = 0;
    [[nodiscard]] virtual bool CanBeUpdated() const = 0;
    [[nodiscard]] virtual int32_t CurrentLevel() const = 0;
    [[nodiscard]] virtual bool IsTemporaryUpgrade() const = 0;
    [[nodiscard]] virtual UpgradeLevelConfig CurrentConfig() const = 0;
    // SavedLevelUpgrade returns CurrentConfig here, so for its items the price a row shows is the
    // price Buy charges.
    [[nodiscard]] virtual UpgradeLevelConfig CurrentUpgradeWindowConfig() const = 0;
    virtual void UpgradeCurrentLevel() = 0;
    [[nodiscard]] virtual int32_t GetActualLevel() const = 0;
    virtual void Reset() = 0;
};

} // namespace Core::Upgrades::Data::Interfaces
