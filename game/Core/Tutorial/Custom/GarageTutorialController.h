#pragma once
// Step 3: completes when the player walks into the garage (the trigger volume on view 3's object).
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Core::Tutorial {
class TutorialController;
}

namespace Core::Tutorial::Custom {

class GarageTutorialController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;
    void OnDestroy() override { m_Enter.Disconnect(); }

    Engine::Ref<Core::Tutorial::TutorialController> m_TutorialController;

private:
    void OnEnter();

    Engine::ScopedConnection m_Enter;
};

} // namespace Core::Tutorial::Custom
