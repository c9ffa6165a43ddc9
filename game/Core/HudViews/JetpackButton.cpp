/*
 * Registers the jetpack button's single field and hands SetInteractable on to the touch button,
 * doing nothing when none is set.
 */
#include "Core/HudViews/JetpackButton.h"

#include "Core/HudViews/TrevikControls.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Jetpack::JetpackButton, "Core.Jetpack.JetpackButton")
    .Field("m_Button", &Core::Jetpack::JetpackButton::m_Button);

namespace Core::Jetpack {

void JetpackButton::SetInteractable(bool value) {
    if (m_Button) {
        m_Button->SetInteractable(value);
    }
}

} // namespace Core::Jetpack
