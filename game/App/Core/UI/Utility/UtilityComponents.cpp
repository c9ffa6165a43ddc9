/*
 * Drives three independent components that share no state. The circle fill is pushed by its
 * caller, the pointer flag follows the UI's enter and exit events, and the scroller advances
 * itself on each Update. Missing images or containers are skipped, so a partly wired component
 * does nothing for that part.
 */
#include "App/Core/UI/Utility/UtilityComponents.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/reflect/Type.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace U = App::Core::UI::Utility;
DIGSITE_TYPE(App::Core::UI::Utility::CircleFill, "App.Core.UI.Utility.CircleFill")
    .Field("m_ProgressImage", &U::CircleFill::m_ProgressImage)
    .Field("m_RotateContainer", &U::CircleFill::m_RotateContainer);
DIGSITE_TYPE(App::Core::UI::Utility::PointerListener, "App.Core.UI.Utility.PointerListener");
DIGSITE_TYPE(App::Core::UI::Utility::RawImageScroller, "App.Core.UI.Utility.RawImageScroller")
    .Field("m_IsHorizontal", &U::RawImageScroller::m_IsHorizontal)
    .Field("m_Speed", &U::RawImageScroller::m_Speed)
    .Field("m_RawImage", &U::RawImageScroller::m_RawImage);

namespace App::Core::UI::Utility {

void CircleFill::FillCircleValue(float value) {
    // 25 gives a fill of 0.25 and a turn of -90 degrees; NaN or infinity counts as 0. Finite
    // values are not clamped here.
    const float f = std::isfinite(value) ? value / 100.0f : 0.0f;
    if (auto* image = m_ProgressImage.Get()) {
        image->SetFillAmount(f);
    }
    if (auto* container = m_RotateContainer.Get()) {
        container->gameObject().transform().SetLocalEulerAngles(Engine::Vector3(0, 0, -360.0f * f));
    }
}

void PointerListener::OnPointerEnter(Engine::UI::PointerEventData&) {
    m_IsPointerOver = true;
}

namespace {
// Waits out the frame before writing, which keeps the flag readable until then.
Engine::Routine ClearAtEndOfFrame(bool* flag) {
    Engine::WaitForEndOfFrame endOfFrame;
    co_await endOfFrame;
    *flag = false;
}
} // namespace

void PointerListener::OnPointerExit(Engine::UI::PointerEventData&) {
    // The routine stops with this component, so the flag it writes is never gone before it.
    StartCoroutine(ClearAtEndOfFrame(&m_IsPointerOver));
}

void RawImageScroller::Update() {
    // An assigned image wins; the component's own object is searched only when the reference is
    // empty.
    if (!m_RawImage) {
        m_RawImage = GetComponent<Engine::UI::RawImage>();
    }
    auto* image = m_RawImage.Get();
    if (!image) {
        return;
    }
    Engine::Rect uv = image->uvRect();
    // Speed is in texture widths or heights per second: -1 over a 0.02 second frame shifts by
    // -0.02.
    const float step = m_Speed * Engine::Time::deltaTime();
    (m_IsHorizontal ? uv.x : uv.y) += step;
    // The rectangle changed above is a local copy, so it has to be written back.
    image->SetUVRect(uv);
}

} // namespace App::Core::UI::Utility
