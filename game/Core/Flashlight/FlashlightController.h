#pragma once
// The flashlight: the player's button switches it, the level's options shape the light, and the player
// drains the battery by GetEnergy() each second while it is on. It starts off in every scene.
#include "Core/Flashlight/FlashlightConfig.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Core::Flashlight {

// bool: the flashlight's new state.
struct OnFlashlightToggle {};

class FlashlightView;

class FlashlightController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;
    void OnDestroy() override;

    // Flips the light, shows it with the level's values and raises OnFlashlightToggle.
    void Toggle();
    [[nodiscard]] bool FlagActive() const { return m_FlagActive; }
    // Battery cost per second while on.
    [[nodiscard]] float GetEnergy() const { return m_CurrentOptions.energy; }
    [[nodiscard]] const Data::FlashlightOptionsConfig& CurrentOptions() const { return m_CurrentOptions; }

    bool m_FlagActive = false;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    FlashlightConfigController* m_Config = nullptr;
    FlashlightUpgradeController* m_Upgrade = nullptr;

private:
    void ReadOptions();
    void Refresh();

    Data::FlashlightOptionsConfig m_CurrentOptions{1, 10, 30, 0};
    Engine::Ref<FlashlightView> m_View;
    Engine::ScopedConnection m_OnUpdate;
};

} // namespace Core::Flashlight
