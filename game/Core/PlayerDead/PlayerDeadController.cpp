/*
 * Runs the choice between dying and reviving by an ad. Init builds the window and the overlay,
 * Deathbed stores the opener's handlers and opens the window, and a click or a successful ad runs
 * one handler and closes it. m_IsOpen guards both buttons and the ad answer, while m_Opening ties
 * an answer to the opening that asked for it. The overlay is driven separately, by the
 * OnPlayerDead event, so it appears only once a death is announced.
 */
#include "Core/PlayerDead/PlayerDeadController.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Canvases/UnsafeOverlayArea.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/PlayerDead/DeathbedAdsWindow.h"
#include "Core/PlayerDead/PlayerDeadOverlayGraphic.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/Tech/UI/UIController.h"
#include "Korvex/Scripts/Stage.h"
#include "Localization/Runtime/LocalizedString.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/ui/RectTransform.h"

using Core::PlayerDead::PlayerDeadController;

DIGSITE_TYPE(Core::PlayerDead::PlayerDeadController, "Core.PlayerDead.PlayerDeadController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(15000))
    .Field("m_UIController", &PlayerDeadController::m_UIController, Tessel::Inject{})
    .Field("m_EventManager", &PlayerDeadController::m_EventManager, Tessel::Inject{})
    .Field("m_MainCanvas", &PlayerDeadController::m_MainCanvas, Tessel::Inject{})
    .Field("m_GameAdsController", &PlayerDeadController::m_GameAdsController, Tessel::Inject{});

namespace Core::PlayerDead {

namespace {
Engine::Transform* TransformOf(Engine::UI::RectTransform* rect) {
    return rect ? &rect->gameObject().transform() : nullptr;
}
} // namespace

// The two texts are resolved once here and reused by each later opening.
void PlayerDeadController::Init() {
    m_HealthString = TarnPlugins::Localization::LocalizedString("general", "deadWindow/bodyhealth").ToString();
    m_BatteryString = TarnPlugins::Localization::LocalizedString("general", "deadWindow/body").ToString();
    // Both parents stay null when the canvas or its area is missing, and Create is still called
    // with that null. The overlay goes under the unsafe area so it can cover the whole screen; the
    // window with its buttons goes under the safe area.
    Engine::Transform* safe = nullptr;
    Engine::Transform* unsafe = nullptr;
    if (auto* canvas = m_MainCanvas.Get()) {
        auto* safeArea = canvas->SafeArea();
        safe = TransformOf(safeArea ? safeArea->Self() : nullptr);
        auto* overlay = canvas->UnsafeOverlayArea();
        unsafe = TransformOf(overlay ? overlay->Self() : nullptr);
    }
    if (auto* ui = m_UIController.Get()) {
        m_Overlay = Engine::Ref<PlayerDeadOverlayGraphic>(ui->Create<PlayerDeadOverlayGraphic>(unsafe));
        m_DeathbedAdsWindow = Engine::Ref<DeathbedAdsWindow>(ui->Create<DeathbedAdsWindow>(safe));
    }
    // Both views are hidden right after creation, so neither shows until a death or a deathbed
    // asks for it.
    if (auto* overlay = m_Overlay.Get()) {
        overlay->Hide();
    }
    if (auto* window = m_DeathbedAdsWindow.Get()) {
        // The button handlers hold a Ref and test it, so a click after this controller is gone
        // does nothing.
        Engine::Ref<PlayerDeadController> self(this);
        window->SetActions(
            [self] {
                if (self) {
                    self->OnDeadClick();
                }
            },
            [self] {
                if (self) {
                    self->OnRewardAdsClick();
                }
            });
        window->Hide();
    } else {
        Engine::Debug::LogError("[PlayerDeadController] no deathbed window: a death is taken at once");
    }
    // The flag keeps a repeated Init from subscribing twice. The handler captures a plain this,
    // which is why OnDestroy has to unsubscribe.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<OnPlayerDead>(this, [this] {
            if (auto* overlay = m_Overlay.Get()) {
                overlay->Show();
            }
        });
    }
}

void PlayerDeadController::OnDestroy() {
    // The bus is checked for being live before it is used, since it may be gone before this
    // controller during teardown.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<OnPlayerDead>(this);
    }
}

DeathbedAdsWindow* PlayerDeadController::Window() const {
    return m_DeathbedAdsWindow.Get();
}

PlayerDeadOverlayGraphic* PlayerDeadController::Overlay() const {
    return m_Overlay.Get();
}

void PlayerDeadController::Deathbed(std::function<void()> onDead, std::function<void(bool)> onRewarded,
                                    const std::string& reason) {
    m_OnDead = std::move(onDead);
    m_OnRewarded = std::move(onRewarded);
    m_IsOpen = true;
    // Each opening gets a new number. An ad requested in opening 1 that answers during opening 2
    // fails the comparison 1 != 2 in OnRewarded and cannot revive the player from the wrong
    // deathbed.
    ++m_Opening;
    auto* window = m_DeathbedAdsWindow.Get();
    if (window) {
        // Any reason other than "health" gets the battery text.
        window->SetText(reason == "health" ? m_HealthString : m_BatteryString);
        window->Show();
    }
    // Raised before the fallback below, so even without a window listeners get true first and then
    // the false from OnDeadClick.
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnDeathbed, bool>(true);
    }
    if (!window) {
        // Without a window nobody could choose: the death is taken as if the die button were pressed.
        OnDeadClick();
    }
}

void PlayerDeadController::Close() {
    // A closed deathbed keeps no handler, so a late ad answer finds nothing to call.
    m_OnDead = nullptr;
    m_OnRewarded = nullptr;
    m_IsOpen = false;
}

// The window is hidden first, then the die handler runs, and listeners are told of the closing
// last. An empty handler is allowed: the deathbed still closes.
void PlayerDeadController::OnDeadClick() {
    if (!m_IsOpen) {
        return;
    }
    if (auto* window = m_DeathbedAdsWindow.Get()) {
        window->Hide();
    }
    // Moved into a local, so the callable stays alive while it runs even if the member is
    // reassigned or cleared meanwhile.
    auto dead = std::move(m_OnDead);
    if (dead) {
        dead();
    }
    Close();
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnDeathbed, bool>(false);
    }
}

void PlayerDeadController::OnRewardAdsClick() {
    if (!m_IsOpen) {
        return;
    }
    // The window stays up while the ad is requested and shown, so the die button keeps working; if
    // it is pressed, the later ad answer finds the deathbed closed.
    auto* ads = m_GameAdsController.Get();
    if (!ads) {
        Engine::Debug::LogError("[PlayerDeadController] no ads controller: the deathbed stays open");
        return;
    }
    Engine::Ref<PlayerDeadController> self(this);
    // Captured by value, because m_Opening may have moved on by the time the ad answers.
    const uint64_t opening = m_Opening;
    ads->ShowRewarded("deathbed", [self, opening](bool success) {
        if (self) {
            self->OnRewarded(success, opening);
        }
    });
}

void PlayerDeadController::OnRewarded(bool success, uint64_t opening) {
    // A failed ad leaves the window open; an answer for a deathbed already closed does nothing.
    if (!success || !m_IsOpen || opening != m_Opening) {
        return;
    }
    // The handler is taken out before Close, which would clear it. Closing before the call means a
    // second success answer stops at the m_IsOpen test, so one opening revives at most once.
    auto rewarded = std::move(m_OnRewarded);
    Close();
    if (rewarded) {
        rewarded(true);
    }
    if (auto* window = m_DeathbedAdsWindow.Get()) {
        window->Hide();
    }
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnDeathbed, bool>(false);
    }
}

} // namespace Core::PlayerDead
