#pragma once
// The digging tool as an upgradeable item: turns the saved level, a temporary bonus bought with an ad and
// the chosen tool (shovel or drill) into the effective level whose options row the digs use.
#include "Core/Shovel/ShovelConfig.h"
#include "Core/Upgrades/Data/Interfaces/IUpgradeEntity.h"
#include "engine/core/Event.h"

namespace Core::Tech::Save {
class SaveLoadController;
}

namespace Core::Shovel {

class ShovelUpgradeController final : public Core::Upgrades::Data::Interfaces::IUpgradeEntity {
public:
    // The best shovel level; above it only the drill digs.
    static constexpr int32_t kBestShovelLevel = 4;

    [[nodiscard]] int32_t Index() const override;
    [[nodiscard]] std::string Analytics() const override;
    [[nodiscard]] std::string IconName() const override { return "icon_shovel"; }
    [[nodiscard]] bool CanBeUpdated() const override;
    [[nodiscard]] int32_t CurrentLevel() const override;
    [[nodiscard]] bool IsTemporaryUpgrade() const override { return m_IsTemporaryUpgrade; }
    [[nodiscard]] Core::Upgrades::Data::UpgradeLevelConfig CurrentConfig() const override;
    [[nodiscard]] Core::Upgrades::Data::UpgradeLevelConfig CurrentUpgradeWindowConfig() const override;
    void UpgradeCurrentLevel() override;
    [[nodiscard]] int32_t GetActualLevel() const override;
    void Reset() override;

    [[nodiscard]] bool HasDrillUpgrade() const { return BoostedLevel() > kBestShovelLevel; }
    [[nodiscard]] bool IsDrillMode() const { return m_IsDrillModeActive && HasDrillUpgrade(); }
    [[nodiscard]] bool IsDrillModeStored() const { return m_IsDrillModeActive; }
    void TemporaryUpgrade();
    void StopTemporaryUpgrade();
    void ToggleDrillMode();
    void SetDrillMode(bool mode);
    void Init();

    Engine::Event<> OnUpdate;
    Engine::Event<bool> OnDrillModeChanged;

    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    ShovelConfigController* m_Config = nullptr;
    // The saved record; a test may hand one in before Init.
    Data::Save::ShovelSave* m_Save = nullptr;

private:
    [[nodiscard]] const Data::Config::ShovelMainConfig* Main() const;
    [[nodiscard]] int32_t BoostedLevel() const { return GetActualLevel() + (m_IsTemporaryUpgrade ? 1 : 0); }
    [[nodiscard]] Core::Upgrades::Data::UpgradeLevelConfig LevelRow(int32_t level) const;

    bool m_IsTemporaryUpgrade = false;
    bool m_IsDrillModeActive = true;
};

} // namespace Core::Shovel
