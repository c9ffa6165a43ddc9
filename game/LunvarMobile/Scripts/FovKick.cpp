/*
 * Moves the camera's field of view at a steady rate in the fixed step, towards a wider target
 * while sprint is held without crouch and back to the starting value otherwise. Start finds the
 * camera and movement controller on which FixedUpdate depends.
 */
#include "LunvarMobile/Scripts/FovKick.h"

#include <algorithm>
#include <cmath>

#include "LunvarMobile/Scripts/MovementController.h"
#include "engine/core/Time.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"

DIGSITE_TYPE(Trevik::Utility::FovKick, "Trevik.Utility.FovKick")
    .Field("m_Ammount", &Trevik::Utility::FovKick::m_Ammount)
    .Field("m_Delay", &Trevik::Utility::FovKick::m_Delay);

namespace Trevik::Utility {

void FovKick::Start() {
    m_Camera = Engine::Ref<Engine::Camera>(GetComponentInChildren<Engine::Camera>(true));
    m_MovementController = Engine::Ref<Trevik::Lunvar::MovementController>(GetComponent<Trevik::Lunvar::MovementController>());
    m_OriginalFov = m_Camera ? m_Camera->fieldOfView() : 60.0f;
    m_CurrentFov = m_OriginalFov;
}

void FovKick::FixedUpdate() {
    // The negated test also rejects a NaN delay, and a zero delay never reaches the division
    // below.
    if (!m_Camera || !m_MovementController || !(m_Delay > 0) || !std::isfinite(m_Ammount)) {
        return;
    }
    const bool kick = m_MovementController->Input_Sprint && !m_MovementController->Input_Crouch;
    // With 5 degrees over 0.5 s and a 0.02 s step, this is 0.2 degrees per step.
    const float rate = (m_Ammount / m_Delay) * Engine::Time::fixedDeltaTime();
    const float target = kick ? m_OriginalFov + m_Ammount : m_OriginalFov;
    // A negative m_Ammount narrows the view, so the bounds must be ordered before clamp.
    const float lo = std::min(m_OriginalFov, m_OriginalFov + m_Ammount);
    const float hi = std::max(m_OriginalFov, m_OriginalFov + m_Ammount);
    float fov = m_CurrentFov;
    fov = std::fabs(target - fov) <= std::fabs(rate) ? target : fov + (target > fov ? std::fabs(rate) : -std::fabs(rate));
    m_CurrentFov = std::clamp(fov, lo, hi);
    m_Camera->SetFieldOfView(m_CurrentFov);
}

} // namespace Trevik::Utility
