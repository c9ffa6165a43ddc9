/*
 * Passes the controller's values on to the light, each setter doing nothing when no light is set.
 */
#include "Core/Flashlight/FlashlightView.h"

#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/render/Light.h"

DIGSITE_TYPE(Core::Flashlight::FlashlightView, "Core.Flashlight.FlashlightView")
    .Field("m_Light", &Core::Flashlight::FlashlightView::m_Light);

namespace Core::Flashlight {

void FlashlightView::SetActive(bool active) {
    if (m_Light) {
        // Switches the light's whole object, so intensity, range and angle are kept while it is
        // off.
        m_Light->gameObject().SetActive(active);
    }
}

void FlashlightView::SetIntensity(float value) {
    if (m_Light) {
        m_Light->SetIntensity(value);
    }
}

void FlashlightView::SetRange(float value) {
    if (m_Light) {
        m_Light->SetRange(value);
    }
}

void FlashlightView::SetAngle(float degrees) {
    // Full degrees, which the config check limits to 1 to 179.
    if (m_Light) {
        m_Light->SetSpotAngle(degrees);
    }
}

} // namespace Core::Flashlight
