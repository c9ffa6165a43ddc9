#pragma once
// The player's health, 0 to 100. Falls, barrier falls, lava and dynamite take it; at 0 the deathbed opens.
// It refills to 100 for gold at the in-world stand "health" (20 health a coin), part of it returns for a
// rewarded ad, it is 20 after a death and 100 in a new location. The HUD bar shows it.
#include <cstdint>
#include <optional>
#include <string>

#include "Core/Health/HealthConfig.h"
#include "Core/Health/HealthDamageTint.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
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
namespace Core::UI {
class MainWindowController;
}
namespace Core::Health::Data::Events {
class BuyInteractiveObject;
}

namespace Core::Health {

class HealthView;

class HealthController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr int32_t m_FullHp = 100;
    // Health one gold coin buys.
    static constexpr int32_t kHealthPerGold = 20;
    // Health after a death.
    static constexpr int32_t kAfterDeathHp = 20;
    static constexpr float kLavaTickSeconds = 1;

    void Init() override;
    // A save left at 0 health (the game closed with the deathbed open) opens the deathbed again, once every
    // controller of the scene is set up, so a death can't be escaped by quitting.
    Korvex::OperationStatus PostInit() override;
    void OnDestroy() override;

    [[nodiscard]] int32_t Health() const;
    [[nodiscard]] bool IsHealthWarningActive() const;
    [[nodiscard]] int32_t Price() const { return m_Price; }
    [[nodiscard]] const std::string& CostText() const { return m_CostText; }
    [[nodiscard]] bool IsLavaEnter() const { return m_IsLavaEnter; }
    // The full-screen tint of hits and lava (its view comes from the HUD at Init).
    [[nodiscard]] HealthDamageTint& DamageTint() { return m_Tint; }
    // The debug menu's reset: full health.
    void CheatReset();
    // Takes `damage` unless the deathbed is open; at 0 the deathbed opens for the reason "health".
    void Decrease(int32_t damage);
    void OnFloatingEnd(float height, bool onBarrier);
    void OnBombDamage();
    void OnLavaEnter();
    void OnLavaExit();
    void OnRestoreClick();
    // The rewarded restore, and the deathbed's revive.
    void RestoreByAds(bool success);
    void UpdatePrice();

    std::optional<Data::HealthConfig> m_Config;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Engine::Ref<Core::Ads::GameAdsController> m_GameAdsController;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
    Engine::Ref<Core::PlayerDead::PlayerDeadController> m_PlayerDeadController;
    Data::HealthSave* m_Save = nullptr;

private:
    void OpenDeathbed();
    void SetHealth(int32_t value);
    void RefreshHud();
    void OnBuy(const std::string& key);
    void OnDead();
    void OnPlayerDead();
    void OnLocationChange();
    void Subscribe();
    Engine::Routine LavaTicks();

    Engine::Ref<HealthView> m_View;
    HealthDamageTint m_Tint;
    Engine::Ref<Core::Health::Data::Events::BuyInteractiveObject> m_BuyObject;
    int32_t m_Price = 0;
    std::string m_CostText;
    std::string m_FullText;
    bool m_IsLavaEnter = false;
    // One lava routine at a time: a quick exit and re-entry keeps the running one.
    bool m_LavaRoutineRunning = false;
    bool m_IsDeathbed = false;
    bool m_Subscribed = false;
    Data::HealthSave m_Fallback;
    Engine::ScopedConnection m_OnRestore;
};

} // namespace Core::Health
