/*
 * Moves or scales world objects in proportion to a visible size, which ScreenSize gives as one
 * constant for both height and width. The mover applies its change relative to the current
 * position on each enable, so repeated enables add up. The scaler runs in Start and overwrites the
 * local scale, whatever it was before.
 */
#include "App/Core/UI/WorldObjects/WorldObjects.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::UI::WorldObjects::WorldObjectMover, "Core.UI.WorldObjects.WorldObjectMover")
    .Field("m_PreferredAxisToMove", &Core::UI::WorldObjects::WorldObjectMover::m_PreferredAxisToMove)
    .Field("m_PreferredSideToMove", &Core::UI::WorldObjects::WorldObjectMover::m_PreferredSideToMove)
    .Field("m_MoveFactor", &Core::UI::WorldObjects::WorldObjectMover::m_MoveFactor);
DIGSITE_TYPE(Core::UI::WorldObjects::WorldObjectScaler, "Core.UI.WorldObjects.WorldObjectScaler")
    .Field("m_PreferredAxisToScale", &Core::UI::WorldObjects::WorldObjectScaler::m_PreferredAxisToScale)
    .Field("m_ScaleFactor", &Core::UI::WorldObjects::WorldObjectScaler::m_ScaleFactor);

namespace Core::UI::WorldObjects {

namespace {
// The engine has no camera yet, so every scene is one without a main camera.
constexpr float kNoCameraSize = 9.25f;
} // namespace

float ScreenSize::GetScreenToWorldHeight() {
    return kNoCameraSize;
}

float ScreenSize::GetScreenToWorldWidth() {
    return kNoCameraSize;
}

void WorldObjectMover::OnEnable() {
    auto& t = gameObject().transform();
    // The enum's values are -1 and 1, so the cast gives the sign directly; renumbering them would
    // change the distance.
    const float side = static_cast<float>(static_cast<int32_t>(m_PreferredSideToMove));
    switch (m_PreferredAxisToMove) {
    case Axis::Width: {
        Engine::Vector3 p = t.position();
        // Factor 0.5 on the negative side moves x by 9.25 * 0.5 * -1 = -4.625.
        p.x += ScreenSize::GetScreenToWorldWidth() * m_MoveFactor * side;
        t.SetPosition(p);
        break;
    }
    case Axis::Height:
        // This multiplies x, y and z alike: factor 0.5 on the positive side turns y 2 into 9.25,
        // while an object at the origin stays there.
        t.SetPosition(t.position() * (ScreenSize::GetScreenToWorldHeight() * m_MoveFactor * side));
        break;
    // An axis value outside the enum leaves the object where it is.
    default:
        break;
    }
}

void WorldObjectScaler::Start() {
    float size = 0;
    switch (m_PreferredAxisToScale) {
    case Axis::Width:
        size = ScreenSize::GetScreenToWorldWidth();
        break;
    case Axis::Height:
        size = ScreenSize::GetScreenToWorldHeight();
        break;
    default:
        return;
    }
    // A zero or broken factor would give an infinite scale: keep the object as it is.
    if (!(std::isfinite(m_ScaleFactor) && m_ScaleFactor != 0)) {
        return;
    }
    // The factor is the world size at which the scale is 1: 18.5 gives 9.25 / 18.5 = 0.5 on each
    // axis.
    gameObject().transform().SetLocalScale(Engine::Vector3(1, 1, 1) * (size / m_ScaleFactor));
}

} // namespace Core::UI::WorldObjects
