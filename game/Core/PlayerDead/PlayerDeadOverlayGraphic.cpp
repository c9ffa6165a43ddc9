/*
 * Covers the screen at full opacity and starts a coroutine that hides it again after kShowSeconds.
 * m_Running tells Show whether an earlier countdown has to be stopped first.
 */
#include "Core/PlayerDead/PlayerDeadOverlayGraphic.h"

#include "Core/Tech/UI/AddressableUIAttribute.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/CanvasGroup.h"

DIGSITE_TYPE(Core::PlayerDead::PlayerDeadOverlayGraphic, "Core.PlayerDead.PlayerDeadOverlayGraphic")
    .Marker(Core::Tech::UI::AddressableUIAttribute{"Player/DeadOverlay"})
    .Field("m_CanvasGroup", &Core::PlayerDead::PlayerDeadOverlayGraphic::m_CanvasGroup);

namespace Core::PlayerDead {

void PlayerDeadOverlayGraphic::Show() {
    // Without this stop, a Show at 0.8 seconds would be cut off at 1.0 by the first countdown;
    // with it the cover lasts until 1.8.
    if (m_Running) {
        StopCoroutine(m_Routine);
        m_Running = false;
    }
    gameObject().SetActive(true);
    if (m_CanvasGroup) {
        m_CanvasGroup->SetAlpha(1);
    }
    m_Running = true;
    m_Routine = StartCoroutine(HideLater());
}

Engine::Routine PlayerDeadOverlayGraphic::HideLater() {
    co_await Engine::WaitForSeconds{kShowSeconds};
    // Cleared before hiding, so the next Show does not try to stop a routine that has already
    // finished its wait.
    m_Running = false;
    Hide();
}

void PlayerDeadOverlayGraphic::Hide() {
    if (m_CanvasGroup) {
        m_CanvasGroup->SetAlpha(0);
    }
    gameObject().SetActive(false);
}

} // namespace Core::PlayerDead
