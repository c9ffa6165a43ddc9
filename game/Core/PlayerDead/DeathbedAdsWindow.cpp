/*
 * Shows the player a reason text and two choices, and passes each button click to the handler its
 * owner supplied. The window decides nothing itself: the owner calls SetActions and SetText, then
 * switches it with Show and Hide.
 */
#include "Core/PlayerDead/DeathbedAdsWindow.h"

#include "Core/Tech/UI/AddressableUIAttribute.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using Core::PlayerDead::DeathbedAdsWindow;

DIGSITE_TYPE(Core::PlayerDead::DeathbedAdsWindow, "Core.PlayerDead.DeathbedAdsWindow")
    .Marker(Core::Tech::UI::AddressableUIAttribute{"Player/DeathbedWindow"})
    .Field("m_DeadButton", &DeathbedAdsWindow::m_DeadButton)
    .Field("m_RewardAdsButton", &DeathbedAdsWindow::m_RewardAdsButton)
    .Field("m_Text", &DeathbedAdsWindow::m_Text);

namespace Core::PlayerDead {

// A handler is attached only when its button reference is set; a missing button leaves that choice
// out without an error. The connections are kept so that OnDestroy can cut them.
void DeathbedAdsWindow::SetActions(std::function<void()> onDead, std::function<void()> onRewardAds) {
    if (m_DeadButton) {
        m_OnDead = m_DeadButton->onClick().AddListener(std::move(onDead));
    }
    if (m_RewardAdsButton) {
        m_OnRewardAds = m_RewardAdsButton->onClick().AddListener(std::move(onRewardAds));
    }
}

void DeathbedAdsWindow::SetText(const std::string& text) {
    if (m_Text) {
        m_Text->SetText(text);
    }
}

void DeathbedAdsWindow::Show() {
    gameObject().SetActive(true);
}

void DeathbedAdsWindow::Hide() {
    gameObject().SetActive(false);
}

// Visibility has no flag of its own here: it is the object's active state, which Show and Hide
// set.
bool DeathbedAdsWindow::IsShown() const {
    return gameObject().activeSelf();
}

void DeathbedAdsWindow::OnDestroy() {
    m_OnDead.Disconnect();
    m_OnRewardAds.Disconnect();
}

} // namespace Core::PlayerDead
