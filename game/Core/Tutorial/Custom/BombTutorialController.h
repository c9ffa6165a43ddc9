#pragma once
// Step 4: after dynamite is bought, shows the dynamite-use hint for 3 s once the player stands on the
// terrain; throwing a stick completes the step (and ends the wait for the ground, hint shown or not).
#include <string>

#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Trevik::Lunvar {
class MovementController;
}
namespace Core::Tutorial {
class TutorialController;
}

namespace Core::Tutorial::Custom {

class BombTutorialController final : public Engine::Component,
                                     public Korvex::InitControlEntity,
                                     public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    static constexpr int kTerrainLayer = 8;

    void Init() override;
    void OnUpdate() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsTutorialEnabled() const { return m_IsTutorialEnabled; }

    Engine::Ref<Core::Tutorial::TutorialController> m_TutorialController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void OnBuyComplete(const std::string& key);
    void OnBombUse();

    bool m_IsTutorialEnabled = false;
    bool m_IsRunStep = false;
    bool m_Subscribed = false;
    Engine::Ref<Trevik::Lunvar::MovementController> m_Movement;
};

} // namespace Core::Tutorial::Custom
