/*
 * Announces through the global event manager that the dig state was left. The handler looks at
 * neither the animator nor the state, so each exit is reported in the same way.
 */
#include "Core/Animations/DigStateMachineBehaviour.h"

#include "Common/EventManager/EventManager.h"
#include "Core/DigEffect/Signals/OnEndDigAnimation.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Animations::DigStateMachineBehaviour, "Core.Animations.DigStateMachineBehaviour")
    .Base<Engine::StateMachineBehaviour>();

namespace Core::Animations {

void DigStateMachineBehaviour::OnStateExit(Engine::Animator& /*animator*/, const Engine::AnimatorStateInfo& /*state*/,
                                           int /*layer*/) {
    TemplateEvents::EventManager::Trigger<Core::DigEffect::OnEndDigAnimation>();
}

} // namespace Core::Animations
