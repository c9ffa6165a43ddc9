#pragma once
// The daily bonus window: the days of the current week as tiles, the countdown, and the accept button that
// collects today's reward and closes the window.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"

namespace Engine {
class Object;
}
namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI
namespace TemplateEvents {
class IEventManager;
}
namespace Core {
class IconController;
}

namespace Core::DailyBonus::Runtime {

class DailyBonusDayView;
namespace Data {
class DailyBonusData;
struct WeeksBonusDto;
} // namespace Data

class DailyBonusWindow final : public App::Core::Windows::Runtime::Components::SimpleWindowGraphics {
public:
    // Once per instance: keeps its inputs, wires the buttons, builds the tiles, follows the countdown.
    void Init(const Core::IconController* icons, Data::DailyBonusData* data, const Data::WeeksBonusDto* config,
              TemplateEvents::IEventManager* bus);
    // The tiles and the accept button from the record.
    void Rebuild();
    void OnEnable() override;
    void OnDestroy() override;

    Engine::Ref<Engine::UI::Button> m_Close;
    Engine::Ref<Engine::UI::Button> m_Accept;
    Engine::Ref<Engine::Object> m_AcceptActive;
    Engine::Ref<Engine::Object> m_AcceptPassive;
    std::vector<Engine::Ref<DailyBonusDayView>> m_Days;
    Engine::Ref<Engine::UI::Text> m_Header;
    Engine::Ref<Engine::UI::Text> m_Timer;
    // The accept captions, active and passive with their shadows.
    std::vector<Engine::Ref<Engine::UI::Text>> m_AcceptTexts;

private:
    const Core::IconController* m_Icons = nullptr;
    Data::DailyBonusData* m_Data = nullptr;
    const Data::WeeksBonusDto* m_Config = nullptr;
    TemplateEvents::IEventManager* m_Bus = nullptr;
    Engine::ScopedConnection m_CloseClick, m_AcceptClick;
    bool m_Initialized = false;
};

} // namespace Core::DailyBonus::Runtime
