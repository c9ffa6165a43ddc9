/*
 * Passes show and hide requests on to the matching notification view and skips one whose Ref is
 * empty. Init has to run first, because it hands the views a pointer to the m_Creator held here,
 * and without it they build no fades. The ordinary notices stay active and are invisible through
 * their alpha, while the two tutorial prompts are switched on and off as objects, each together
 * with its footstep trail.
 */
#include "Core/GameNotification/External/GameNotificationView.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::GameNotification::External::GameNotificationView;

DIGSITE_TYPE(Core::GameNotification::External::TutorialFootStepsOneTag,
             "Core.GameNotification.External.TutorialFootStepsOneTag");
DIGSITE_TYPE(Core::GameNotification::External::TutorialFootStepsTwoTag,
             "Core.GameNotification.External.TutorialFootStepsTwoTag");
DIGSITE_TYPE(Core::GameNotification::External::GameNotificationView,
             "Core.GameNotification.External.GameNotificationView")
    .Field("m_NewOresNotificationView", &GameNotificationView::m_NewOresNotificationView)
    .Field("m_OreDestroyNotificationView", &GameNotificationView::m_OreDestroyNotificationView)
    .Field("m_NewMaterialNotificationView", &GameNotificationView::m_NewMaterialNotificationView)
    .Field("m_InventoryFullNotificationView", &GameNotificationView::m_InventoryFullNotificationView)
    .Field("m_BatteryLowNotificationView", &GameNotificationView::m_BatteryLowNotificationView)
    .Field("m_BatteryCriticalNotificationView", &GameNotificationView::m_BatteryCriticalNotificationView)
    .Field("m_InventoryFullTutorialNotificationView", &GameNotificationView::m_InventoryFullTutorialNotificationView)
    .Field("m_UpgradeTutorialNotificationView", &GameNotificationView::m_UpgradeTutorialNotificationView);

namespace Core::GameNotification::External {

namespace {
// Init comes before the activation so that the alpha is already 0 when the object is switched on,
// and the template's colours do not flash up.
template <typename V> void InitView(const Engine::Ref<V>& view, const Animation::NotificationSequenceCreator* creator,
                                    bool activate) {
    if (auto* v = view.Get()) {
        v->Init(creator);
        // The template keeps the views switched off; an invisible view waits switched on, so a fade shows.
        if (activate) {
            v->gameObject().SetActive(true);
        }
    }
}
// Show is not virtual, so the Ref's declared type picks the version that runs: a standing fade for
// NotificationView, the timed sequence for the delay view.
template <typename V> void ShowOf(const Engine::Ref<V>& view) {
    if (auto* v = view.Get()) {
        v->Show();
    }
}
template <typename V> void HideOf(const Engine::Ref<V>& view) {
    if (auto* v = view.Get()) {
        v->Hide();
    }
}
// The trail to switch on is still inactive, so that search passes true to include inactive
// objects; switching off needs to find only an active one. A scene without the trail is left as it
// is.
template <typename Tag> void SetTrail(bool active) {
    if (active) {
        if (auto* tag = Engine::FindObjectOfType<Tag>(true)) {
            tag->gameObject().SetActive(true);
        }
    } else if (auto* tag = Engine::FindObjectOfType<Tag>(false)) {
        tag->gameObject().SetActive(false);
    }
}
// The prompt was left inactive by Init, so its object has to be on before the fade can be seen.
void ShowPrompt(const Engine::Ref<Views::NotificationView>& prompt) {
    if (auto* v = prompt.Get()) {
        v->gameObject().SetActive(true);
        v->Show();
    }
}
// The object goes off at once, so the fade-out is not seen. Hide is still needed: it clears
// m_IsShowed, without which the next Show would return early and start no fade.
void HidePrompt(const Engine::Ref<Views::NotificationView>& prompt) {
    if (auto* v = prompt.Get()) {
        v->Hide();
        v->gameObject().SetActive(false);
    }
}
} // namespace

// The views keep the address of m_Creator, which lives as long as this component. The last two are
// the tutorial prompts; passing false leaves switching them on to ShowPrompt.
void GameNotificationView::Init() {
    InitView(m_NewOresNotificationView, &m_Creator, true);
    InitView(m_OreDestroyNotificationView, &m_Creator, true);
    InitView(m_NewMaterialNotificationView, &m_Creator, true);
    InitView(m_InventoryFullNotificationView, &m_Creator, true);
    InitView(m_BatteryLowNotificationView, &m_Creator, true);
    InitView(m_BatteryCriticalNotificationView, &m_Creator, true);
    InitView(m_InventoryFullTutorialNotificationView, &m_Creator, false);
    InitView(m_UpgradeTutorialNotificationView, &m_Creator, false);
}

void GameNotificationView::ShowUpgradeTutorial() {
    ShowPrompt(m_UpgradeTutorialNotificationView);
    SetTrail<TutorialFootStepsOneTag>(true);
}

void GameNotificationView::HideUpgradeTutorial() {
    HidePrompt(m_UpgradeTutorialNotificationView);
    SetTrail<TutorialFootStepsOneTag>(false);
}

void GameNotificationView::ShowFullInventoryTutorialNotification() {
    ShowPrompt(m_InventoryFullTutorialNotificationView);
    SetTrail<TutorialFootStepsTwoTag>(true);
}

void GameNotificationView::HideFullInventoryTutorialNotification() {
    HidePrompt(m_InventoryFullTutorialNotificationView);
    SetTrail<TutorialFootStepsTwoTag>(false);
}

// The low warning goes first so that the two do not stand together; if it was not up, hiding it
// starts no fade.
void GameNotificationView::ShowCriticalBattery() {
    HideOf(m_BatteryLowNotificationView);
    ShowOf(m_BatteryCriticalNotificationView);
}

void GameNotificationView::HideCriticalBattery() {
    HideOf(m_BatteryCriticalNotificationView);
}

void GameNotificationView::ShowBatteryLowNotification() {
    ShowOf(m_BatteryLowNotificationView);
}

void GameNotificationView::HideBatteryLowNotification() {
    HideOf(m_BatteryLowNotificationView);
}

void GameNotificationView::ShowFullInventoryNotification() {
    ShowOf(m_InventoryFullNotificationView);
}

void GameNotificationView::HideFullInventoryNotification() {
    HideOf(m_InventoryFullNotificationView);
}

// This view's Show takes the text, so ShowOf does not fit. The view puts the text into its own
// format.
void GameNotificationView::ShowGetOreNotification(const std::string& text) {
    if (auto* v = m_NewOresNotificationView.Get()) {
        v->Show(text);
    }
}

void GameNotificationView::ShowNewMaterialNotification() {
    ShowOf(m_NewMaterialNotificationView);
}

// This notice has no Hide partner because its sequence fades it out by itself; another destroyed
// ore during that time starts it afresh.
void GameNotificationView::ShowOreDestroyNotification() {
    ShowOf(m_OreDestroyNotificationView);
}

} // namespace Core::GameNotification::External
