/*
 * Gives both tutorial windows their shared behaviour: a stored action run by the button, and
 * showing or hiding by switching the game object; the two final types differ only in their
 * registered UI address.
 */
#include "Core/Tutorial/Custom/TutorialWindows.h"

#include "Core/Tech/UI/AddressableUIAttribute.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"

using Core::Tutorial::Custom::TutorialWindowBase;

DIGSITE_TYPE(Core::Tutorial::Custom::TutorialWindowBase, "Core.Tutorial.Custom.TutorialWindowBase")
    .Field("m_Button", &TutorialWindowBase::m_Button);
DIGSITE_TYPE(Core::Tutorial::Custom::TargetTutorialWindow, "Core.Tutorial.Custom.TargetTutorialWindow")
    .Base<TutorialWindowBase>()
    .Marker(Core::Tech::UI::AddressableUIAttribute{"Player/TargetTutorialWindow"});
DIGSITE_TYPE(Core::Tutorial::Custom::TicketToRideTutorialWindow, "Core.Tutorial.Custom.TicketToRideTutorialWindow")
    .Base<TutorialWindowBase>()
    .Marker(Core::Tech::UI::AddressableUIAttribute{"Player/TicketToRideTutorialWindow"});

namespace Core::Tutorial::Custom {

void TutorialWindowBase::SetAction(std::function<void()> action) {
    m_Action = std::move(action);
    // The button is connected once, and the listener reads m_Action at click time. A second
    // SetAction therefore replaces the action without adding a listener, so one click never runs
    // two actions. If the button is missing, the action is still stored, and a later call can make
    // the connection.
    if (auto* button = m_Button.Get(); button && !m_Click.Connected()) {
        m_Click = button->onClick().AddListener([this] {
            if (m_Action) {
                m_Action();
            }
        });
    }
}

void TutorialWindowBase::Show() {
    gameObject().SetActive(true);
}

void TutorialWindowBase::Hide() {
    gameObject().SetActive(false);
}

} // namespace Core::Tutorial::Custom
