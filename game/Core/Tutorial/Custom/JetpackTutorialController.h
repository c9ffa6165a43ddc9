#pragma once
// Step 5: completes the first time the jetpack is used (the hint itself follows the jetpack upgrade).
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tutorial {
class TutorialController;
}

namespace Core::Tutorial::Custom {

class JetpackTutorialController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;
    void OnDestroy() override;

    Engine::Ref<Core::Tutorial::TutorialController> m_TutorialController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void OnUseJetpack();

    bool m_Subscribed = false;
};

} // namespace Core::Tutorial::Custom
