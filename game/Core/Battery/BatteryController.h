#pragma once
// The player's one energy store: digging, drilling, the flashlight and the jetpack draw on it. It shows the
// charge on the HUD, warns when it runs low, opens the deathbed when a drain finds it empty, sells refills
// for gold at the in-world stand "battery" and restores a share for a rewarded ad.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "Core/Battery/BatteryConfig.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace App::Core::Currency::External {
class GoldCurrencyController;
}
namespace Core::Ads {
class GameAdsController;
}
namespace Core::PlayerDead {
class PlayerDeadController;
}
namespace Core::Health::Data::Events {
class BuyInteractiveObject;
}

namespace Core::Battery {

class BatteryView;

class BatteryController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr float WarningCapacity = 0.3f;
    static constexpr float CriticalCapacity = 0.1f;
    // Energy one gold coin buys.
    static constexpr float kEnergyPerGold = 50;
    // The charge every location starts with.
    static constexpr float kLocationChargeValue = 100;

    void Init() override;
    void OnDestroy() override;

    [[nodiscard]] float Value() const;
    [[nodiscard]] float Capacity() const { return m_Options.capacity; }
    bool TryDecreaseValue(float value);
    [[nodiscard]] bool IsWarning() const { return Value() <= Capacity() * WarningCapacity; }
    [[nodiscard]] bool IsCritical() const { return Value() <= Capacity() * CriticalCapacity; }
    [[nodiscard]] int64_t Price() const { return m_Price; }
    [[nodiscard]] const std::string& CostText() const { return m_CostText; }
    void CheatReset();
    void UpdatePrice();
    // The rewarded restore, and the deathbed's revive.
    void RestoreByAds(bool success);
    void OnRestoreClick();

    std::optional<Data::BatteryMainConfig> m_Config;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    BatteryUpgradeController* m_Upgrade = nullptr;
    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
    Engine::Ref<Core::Ads::GameAdsController> m_GameAdsController;
    Engine::Ref<Core::PlayerDead::PlayerDeadController> m_PlayerDeadController;
    Data::BatterySave* m_Save = nullptr;

private:
    void ReadCapacity();
    void SetValue(float value);
    void RefreshView();
    void RaiseCleared();
    void OnBuy(const std::string& key);
    void OnPlayerDead();
    void OnUpgrade();
    void OnLocationChange();
    [[nodiscard]] bool IsFull() const;
    [[nodiscard]] int64_t Gold() const;

    Data::BatteryOptionsConfig m_Options;
    int64_t m_Price = 0;
    std::string m_CostText;
    std::string m_FullText;
    Engine::Ref<BatteryView> m_View;
    Engine::Ref<Core::Health::Data::Events::BuyInteractiveObject> m_BuyObject;
    // What the bar shows now (NaN: nothing yet).
    float m_ShownValue = std::numeric_limits<float>::quiet_NaN();
    float m_ShownCapacity = std::numeric_limits<float>::quiet_NaN();
    bool m_IsDeathbed = false;
    bool m_Subscribed = false;
    // A controller with no record keeps its charge here.
    Data::BatterySave m_Fallback;
    Engine::ScopedConnection m_OnUpgrade;
    Engine::ScopedConnection m_OnRestore;
};

} // namespace Core::Battery
