#pragma once
// The HUD notifications: hears the ore, bag, sale, battery, gold and upgrade signals and drives the
// notification views; keeps the ore kinds already taken ("GameNotificationSave") and runs the two tutorial
// prompts (sell the full bag, buy an upgrade).
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::UI {
class MainWindowController;
}
namespace Core::Upgrades {
class UpgradeController;
}
namespace Core::Ore {
class OreConfigController;
namespace Sell {
class OreController;
}
} // namespace Core::Ore
namespace Core::Upgrades::Data::Events {
class UpgradeEvent;
}

namespace Core::GameNotification::External {

class GameNotificationView;

// An inventory-full notice or the battery-low warning was shown.
struct OnNotification {};
// The battery-critical warning was shown.
struct OnNotificationCritical {};

class GameNotificationSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "GameNotificationSave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
    // Adds the id and answers true the first time it is seen.
    bool TryAddNewOre(int32_t id);

    std::vector<int32_t> m_FindOres;
};

class GameNotificationController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void OnDestroy() override;

    void OnTakeOre(int32_t oreId);
    void OnOreDestroy();
    void OnSellOres();
    void OnClearStorage();
    void OnBatteryLowValue(bool value);
    void OnBatteryCriticalValue(bool value);
    void OnCurrencyValueChange(int64_t amount);
    void OnUpgrade(const Core::Upgrades::Data::Events::UpgradeEvent& upgrade);

    Core::Ore::OreConfigController* m_OresConfigController = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<Core::Ore::Sell::OreController> m_OreController;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    Engine::Ref<Core::Upgrades::UpgradeController> m_UpgradeController;
    Engine::Ref<GameNotificationView> m_GameNotificationView;
    GameNotificationSave* m_GameNotificationSave = nullptr;

private:
    [[nodiscard]] bool IsInventoryFullTutorial() const;
    [[nodiscard]] bool IsUpgradeTutorEnd() const;
    void Raise(bool critical);

    GameNotificationSave m_Fallback;
    bool m_Subscribed = false;
};

} // namespace Core::GameNotification::External
