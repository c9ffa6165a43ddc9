/*
 * Wires clicks to the button component and switches between its two faces; each of the three
 * references may be unset, and that part is then skipped.
 */
#include "Core/PlayerPosition/ResetPlayerPositionButton.h"

#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"

DIGSITE_TYPE(ResetPlayerPositionButton, "ResetPlayerPositionButton")
    .Field("m_FreeView", &ResetPlayerPositionButton::m_FreeView)
    .Field("m_AdsView", &ResetPlayerPositionButton::m_AdsView)
    .Field("m_Button", &ResetPlayerPositionButton::m_Button);

void ResetPlayerPositionButton::AddListener(std::function<void()> action) {
    if (auto* button = m_Button.Get()) {
        // Listeners add up rather than replace each other, and the stored connections tie them to
        // this component's life.
        m_Clicks.push_back(button->onClick().AddListener(std::move(action)));
    }
}

void ResetPlayerPositionButton::SetView(bool isRewardView) {
    m_IsRewardView = isRewardView;
    if (auto* ads = m_AdsView.Get()) {
        ads->SetActive(isRewardView);
    }
    if (auto* free = m_FreeView.Get()) {
        free->SetActive(!isRewardView);
    }
}
