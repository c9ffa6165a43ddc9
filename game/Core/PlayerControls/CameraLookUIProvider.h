#pragma once
// Lets a drag that starts on the jetpack button, and in drill mode on the dig button, steer the view.
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::UI {
class MainWindowController;
}
namespace Core::Shovel {
class ShovelController;
}
namespace Trevik {
class CameraLook;
}

namespace Core::CameraLookProvider {

class CameraLookUIProvider final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void OnDestroy() override;

    Engine::Ref<Core::UI::MainWindowController> m_WindowController;
    Engine::Ref<Core::Shovel::ShovelController> m_ShovelController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void AllowDig();
    Engine::Ref<Trevik::CameraLook> m_CameraLook;
    bool m_Listening = false;
};

} // namespace Core::CameraLookProvider
