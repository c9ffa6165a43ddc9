/*
 * Declares the movement step's controller together with the state that carries it from Init
 * through the updates. The object is idle until Init enables it and idle again once the step is
 * finished. It only triggers an event and subscribes to none, so it has no OnDestroy to undo a
 * subscription.
 */
#pragma once
// Step 1: darkens the screen around the joystick until the player moves; the step completes 3 s after
// the first move.
#include <cstdint>

#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Core/Tutorial/View/TutorialView.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Trevik::Lunvar {
class MovementController;
}
namespace Core::UI {
class MainWindowController;
}

namespace Core::Tutorial {
class TutorialController;
}

namespace Core::Tutorial::Custom {

class MovementTutorialController final : public Engine::Component,
                                         public Korvex::InitControlEntity,
                                         public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    // The spot's position, handed through OverlaySpot::Show to the overlay material's
    // "_SpotPosition".
    static constexpr float kSpotX = 0.13f;
    static constexpr float kSpotY = 0.32f;

    void Init() override;
    void OnUpdate() override;

    [[nodiscard]] bool IsTutorialEnabled() const { return m_IsTutorialEnabled; }

    Engine::Ref<Core::Tutorial::TutorialController> m_TutorialController;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    // True from an Init that finds the step open until the countdown ends.
    bool m_IsTutorialEnabled = false;
    // True while the fade is still to be started; the first moving frame clears it.
    bool m_IsActiveFade = true;
    float m_TimeToRemove = 3;
    View::OverlaySpot m_Spot;
    // Looked up in Init; while it is empty the step cannot advance.
    Engine::Ref<Trevik::Lunvar::MovementController> m_Movement;
};

} // namespace Core::Tutorial::Custom
