/*
 * Plays a haptic clip in answer to three game signals, as long as the saved switch is on. Init
 * first settles which record holds the switch, then subscribes to the bus, and then hands the
 * switch's state to the settings controller together with a callback for later changes. The
 * callback writes into the same record that Play reads, so a toggle takes effect from the next
 * signal. OnDestroy removes the bus subscriptions.
 */
#include "Core/Haptic/HapticController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/GameSettings/GameSettingsController.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/services/HapticsSdk.h"

using Core::Haptic::HapticController;
using Core::Haptic::HapticSave;

DIGSITE_TYPE(Core::Haptic::HapticSave, "Core.Haptic.HapticSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("isEnabled", &HapticSave::isEnabled);
DIGSITE_TYPE(Core::Haptic::HapticController, "Core.Haptic.HapticController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(7000))
    .Field("m_EventManager", &HapticController::m_EventManager, Tessel::Inject{})
    .Field("m_SaveLoadController", &HapticController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_GameSettingsController", &HapticController::m_GameSettingsController, Tessel::Inject{})
    .Field("m_DigHapTick", &HapticController::m_DigHapTick)
    .Field("m_DigObjectTick", &HapticController::m_DigObjectTick)
    .Field("m_UncoverTick", &HapticController::m_UncoverTick);

namespace Core::Haptic {

void HapticController::Init() {
    // A record that is already set is kept, so a repeated Init does not load again.
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<HapticSave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[HapticController] no HapticSave: the vibration switch is kept for this run only");
        // Points at a member, so IsEnabled and SetIsEnabled work the same; only the saving is
        // lost.
        m_Save = &m_Fallback;
    }
    // The flag keeps a second Init from subscribing twice, which could play each clip twice.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        // The clip name is read when the signal arrives, not captured here, so a changed field
        // applies to the next tick.
        m_EventManager->Subscribe<Lunvar_Mobile::Scripts::Signals::OnDigHaptic>(this, [this] { Play(m_DigHapTick); });
        m_EventManager->Subscribe<Core::Ore::Data::Events::OnUncoverTreasure>(this, [this] { Play(m_UncoverTick); });
        m_EventManager->Subscribe<Lunvar_Mobile::Scripts::Signals::OnDigItem>(this,
                                                                            [this] { Play(m_DigObjectTick); });
    }
    if (auto* settings = m_GameSettingsController.Get()) {
        // The settings controller stores this callback and may outlive this object, so it goes
        // through a Ref that is tested on each change.
        Engine::Ref<HapticController> self(this);
        settings->SetHaptickInfo(m_Save->IsEnabled(), [self](bool on) {
            if (self && self->m_Save) {
                self->m_Save->SetIsEnabled(on);
            }
        });
    }
}

void HapticController::OnDestroy() {
    // The bus is held by a bare pointer and may be gone before this object, so IsLive is asked
    // before anything is called on it.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Lunvar_Mobile::Scripts::Signals::OnDigHaptic>(this);
        m_EventManager->UnSubscribe<Core::Ore::Data::Events::OnUncoverTreasure>(this);
        m_EventManager->UnSubscribe<Lunvar_Mobile::Scripts::Signals::OnDigItem>(this);
    }
}

// A call before Init finds no record and plays nothing. The shift and level are set again before
// each clip, so a clip does not depend on what was last set on the shared SDK instance.
void HapticController::Play(const std::string& clip) {
    if (!m_Save || !m_Save->IsEnabled()) {
        return;
    }
    auto& sdk = Engine::Services::HapticsSdk::Instance();
    sdk.SetClipFrequencyShift(kFrequencyShift);
    sdk.SetClipLevel(kClipLevel);
    sdk.Play(clip);
}

} // namespace Core::Haptic
