#pragma once
// Step 5: completes the first time the jetpack is used (the hint itself follows the jetpack upgrade).
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tutorial {
class TutorialController;
}

namespace Core::Tutorial::Custom {

class JetpackTutorialController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();
    void OnDestroy() override;

    Engine::Ref<Core::Tutorial::TutorialController> m_TutorialController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void OnUseJetpack();

    bool m_Subscribed = false;
};

} // namespace Core::Tutorial::Custom
