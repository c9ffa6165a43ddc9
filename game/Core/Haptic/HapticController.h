#pragma once
// Haptic ticks: a terrain dig, a dig next to a buried item and an uncovered treasure each play their clip
// while vibration is switched on in the settings window (saved in "HapticSave").
#include <string>

#include "Common/Data/IData.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::GameSettings {
class GameSettingsController;
}

namespace Core::Haptic {

class HapticSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "HapticSave"; }
    void WhenCreateNewData() override { isEnabled = true; }
    void BeforeSerialize() override {}
    [[nodiscard]] bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value) { isEnabled = value; }

    bool isEnabled = true;
};

class HapticController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr float kClipLevel = 0.5f;
    static constexpr float kFrequencyShift = 0;

    void Init() override;
    void OnDestroy() override;
    // Plays the clip when vibration is on.
    void Play(const std::string& clip);

    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Engine::Ref<Core::GameSettings::GameSettingsController> m_GameSettingsController;
    HapticSave* m_Save = nullptr;
    // The clips, by name.
    std::string m_DigHapTick = "dig";
    std::string m_DigObjectTick = "dig_object";
    std::string m_UncoverTick = "uncover";

private:
    HapticSave m_Fallback;
    bool m_Subscribed = false;
};

} // namespace Core::Haptic
