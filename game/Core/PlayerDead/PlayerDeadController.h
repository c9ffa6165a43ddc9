#pragma once
// The deathbed. Health at 0 or an empty battery opens it with the opener's two handlers: the die button
// runs the die handler (which announces the death), a watched "deathbed" ad runs the revive handler; either
// closes it. While it is open health and battery ignore damage and drains. Every death shows the overlay.
#include <cstdint>
#include <functional>
#include <string>

#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::UI {
class UIController;
}
namespace App::Core::Canvases::External {
class MainCanvas;
}
namespace Core::Ads {
class GameAdsController;
}

namespace Core::PlayerDead {

class DeathbedAdsWindow;
class PlayerDeadOverlayGraphic;

class PlayerDeadController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;
    void OnDestroy() override;

    // Opens the deathbed for one feature ("health" or "battery"): OnDeathbed(true) is raised before it
    // returns, OnDeathbed(false) after either handler ran. The handlers replace those of an earlier call.
    void Deathbed(std::function<void()> onDead, std::function<void(bool)> onRewarded, const std::string& reason);
    [[nodiscard]] bool IsOpen() const { return m_IsOpen; }
    // The two buttons.
    void OnDeadClick();
    void OnRewardAdsClick();

    [[nodiscard]] DeathbedAdsWindow* Window() const;
    [[nodiscard]] PlayerDeadOverlayGraphic* Overlay() const;

    Engine::Ref<Core::Tech::UI::UIController> m_UIController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<App::Core::Canvases::External::MainCanvas> m_MainCanvas;
    Engine::Ref<Core::Ads::GameAdsController> m_GameAdsController;

private:
    void OnRewarded(bool success, uint64_t opening);
    void Close();

    Engine::Ref<PlayerDeadOverlayGraphic> m_Overlay;
    Engine::Ref<DeathbedAdsWindow> m_DeathbedAdsWindow;
    std::function<void()> m_OnDead;
    std::function<void(bool)> m_OnRewarded;
    std::string m_HealthString;
    std::string m_BatteryString;
    bool m_IsOpen = false;
    // Counts the openings, so an ad answer that belongs to an earlier one is known.
    uint64_t m_Opening = 0;
    bool m_Subscribed = false;
};

} // namespace Core::PlayerDead
