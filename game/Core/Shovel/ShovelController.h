#pragma once
// Hands the options row of the tool's effective level to the digs, and tells the hands which model to show.
#include "Core/Shovel/ShovelConfig.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Core::Shovel {

class ShovelUpgradeController;

class ShovelController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;
    void OnDestroy() override;

    [[nodiscard]] int32_t GetMethod() const { return m_Options.method; }
    [[nodiscard]] float GetRange() const { return m_Options.range; }
    [[nodiscard]] float GetFrequency() const { return m_Options.frequency; }
    [[nodiscard]] float GetEnergy() const { return m_Options.energy; }
    [[nodiscard]] float GetLuckModifier() const { return m_Options.luck_modifier; }
    void UpdateOptions();
    void Refresh();

    ShovelUpgradeController* m_Upgrade = nullptr;
    ShovelConfigController* m_Config = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    Data::Config::ShovelOptionsConfig m_Options;
    Engine::ScopedConnection m_OnUpdate;
};

} // namespace Core::Shovel
