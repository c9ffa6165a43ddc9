/*
 * Switches the HUD's rewarded-ad buttons on and off with the ad service's readiness. Initing
 * gathers the marked buttons and turns them off, and OnUpdate then polls the service and touches
 * the buttons only when the answer changes.
 */
#include "Core/Ads/Rewards/RewardButtons.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/HudGraphics.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/Advertisement/AdsController.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

using Core::Ads::RewardButtonMark;
using Core::Ads::RewardButtonsController;

DIGSITE_TYPE(Core::Ads::RewardButtonMark, "Core.Ads.RewardButtonMark")
    .Field("ButtonUI", &RewardButtonMark::ButtonUI);

DIGSITE_TYPE(Core::Ads::RewardButtonsController, "Core.Ads.RewardButtonsController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(10000000))
    .Field("m_AdsController", &RewardButtonsController::m_AdsController, Tessel::Inject{})
    .Field("m_MainWindowController", &RewardButtonsController::m_MainWindowController, Tessel::Inject{});

namespace Core::Ads {

Korvex::OperationStatus RewardButtonsController::Initing() {
    // Starting from an empty list keeps a repeated Initing from entering the same marks twice.
    m_Marks.clear();
    const auto* hud = m_MainWindowController.Get();
    if (auto* window = hud ? hud->MainWindow() : nullptr) {
        for (RewardButtonMark* mark : window->gameObject().GetComponentsInChildren<RewardButtonMark>(true)) {
            m_Marks.emplace_back(mark);
        }
    }
    // The remembered state and the buttons must agree, because OnUpdate acts only on a difference.
    // If an ad is ready from the start, the first update sees true against false and switches the
    // buttons on.
    m_LastReady = false;
    SetAllReady(false);
    return Korvex::OperationStatus::Success();
}

void RewardButtonsController::OnUpdate() {
    const auto* ads = m_AdsController.Get();
    // A missing ad service counts as not ready, so the buttons stay off.
    const bool ready = ads && ads->IsRewardReady();
    if (ready != m_LastReady) {
        m_LastReady = ready;
        SetAllReady(ready);
    }
}

void RewardButtonsController::SetAllReady(bool ready) {
    for (const auto& mark : m_Marks) {
        // A mark that has been destroyed, or that names no button, is passed over.
        if (auto* button = mark ? mark->ButtonUI.Get() : nullptr) {
            button->SetInteractive(ready);
        }
    }
}

} // namespace Core::Ads
