/*
 * Ties game signals to sounds. Init subscribes to the signals one by one through four helpers,
 * which differ in what they do with the payload: none, ignored, a bool flag or a string key. Each
 * helper looks up the signal's row by name, subscribes a handler that passes the row to the shared
 * SoundPlayer, and stores a matching undo step. OnDestroy runs those steps if the event manager is
 * still live.
 */
#include "Core/Sound/SoundPlayerController.h"

#include <string>

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/Sound/ButtonClickSound.h"
#include "Core/Barrier/Signals/LavaSignals.h"
#include "Core/Flashlight/FlashlightController.h"
#include "Core/GameNotification/External/GameNotificationController.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Health/Signals/HealthSignals.h"
#include "Core/Items/Signals/ItemSignals.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/PlayerControls/Signals/AimSignals.h"
#include "Core/Treasure/Signals/TreasureSignals.h"
#include "Korvex/Scripts/Order.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"

using Core::Sound::SoundPlayerController;

DIGSITE_TYPE(Core::Sound::SoundPlayerController, "Core.Sound.SoundPlayerController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(Core::Tech::Const::Order::Important))
    .Field("m_EventManager", &SoundPlayerController::m_EventManager, Tessel::Inject{})
    .Field("m_SoundController", &SoundPlayerController::m_SoundController, Tessel::Inject{});

namespace Core::Sound {

// The name must have a row in the table, since the result of the lookup is used directly. The
// signal is also noted in m_Heard, which therefore lists the names in the order they were
// subscribed.
const SignalSound& SoundPlayerController::Row(std::string_view signal) {
    const SignalSound* row = FindSignalSound(signal);
    m_Heard.push_back(row->signal);
    return *row;
}

template <typename S> void SoundPlayerController::Hear(std::string_view signal) {
    const SignalSound& row = Row(signal);
    // Capturing row by reference is valid after this function returns: it binds to the table's
    // row, not to the local name. That row has to outlive the subscription.
    m_EventManager->Subscribe<S>(this, [this, &row] { m_SoundPlayer->Play(row); });
    // Wraps the signal type in a plain callable, so OnDestroy can undo subscriptions of different
    // types in one loop. The subscription is found again by its type and this owner.
    m_Unsubscribe.push_back([this] { m_EventManager->UnSubscribe<S>(this); });
}

template <typename S, typename P> void SoundPlayerController::HearIgnoring(std::string_view signal) {
    const SignalSound& row = Row(signal);
    // The payload type is still named, because the handler has to accept what the signal carries;
    // its value is dropped and the row alone decides the sound.
    m_EventManager->Subscribe<S, P>(this, [this, &row](const P&) { m_SoundPlayer->Play(row); });
    m_Unsubscribe.push_back([this] { m_EventManager->UnSubscribe<S>(this); });
}

template <typename S> void SoundPlayerController::HearFlag(std::string_view signal) {
    const SignalSound& row = Row(signal);
    // The payload becomes Play's flag, so a Toggle row chooses between its two sounds and a
    // LoopToggle row starts on true and stops on false.
    m_EventManager->Subscribe<S, bool>(this, [this, &row](const bool& on) { m_SoundPlayer->Play(row, on); });
    m_Unsubscribe.push_back([this] { m_EventManager->UnSubscribe<S>(this); });
}

template <typename S> void SoundPlayerController::HearKey(std::string_view signal) {
    const SignalSound& row = Row(signal);
    // The key is Play's third argument, so the flag before it is filled with its default, true. A
    // Purchase row hands the key on to PlayBuy.
    m_EventManager->Subscribe<S, std::string>(
        this, [this, &row](const std::string& key) { m_SoundPlayer->Play(row, true, key); });
    m_Unsubscribe.push_back([this] { m_EventManager->UnSubscribe<S>(this); });
}

void SoundPlayerController::Init() {
    if (!m_EventManager) {
        Engine::Debug::LogError("SoundPlayerController >>> no event manager: the game stays silent");
        return;
    }
    // The player doubles as the mark that Init has run. A second call returns here, so no signal
    // is subscribed twice.
    if (m_SoundPlayer) {
        return;
    }
    // Created before the first subscription, because the handlers use m_SoundPlayer without a null
    // check.
    m_SoundPlayer = std::make_unique<SoundPlayer>(m_SoundController);
    namespace Player = Lunvar_Mobile::Scripts::Signals;
    namespace Treasure = Core::Treasure::Signals;
    namespace Ore = Core::Ore::Data::Events;
    namespace Notice = Core::GameNotification::External;
    // In the table's order.
    Hear<Treasure::OnTakeTreasure>("OnTakeTreasure");
    // This signal carries an int32_t, so plain Hear, which subscribes without a payload, does not
    // fit.
    HearIgnoring<Ore::OnTakeOre, int32_t>("OnTakeOre");
    Hear<Ore::OnSellOres>("OnSellOres");
    Hear<Treasure::OnCollectTreasure>("OnCollectTreasure");
    HearKey<Core::Health::Data::Events::OnBuyComplete>("OnBuyComplete");
    Hear<Core::Items::OnBombDamage>("OnBombDamage");
    Hear<Player::OnDigHitBarrier>("OnDigHitBarrier");
    Hear<Player::OnDig>("OnDig");
    Hear<Player::OnUseJetpack>("OnUseJetpack");
    Hear<Player::OnFootStepped>("OnFootStepped");
    Hear<Trevik::Lunvar::OnDigBigTreasure>("OnDigBigTreasure");
    Hear<Core::Barrier::OnLavaEnter>("OnLavaEnter");
    Hear<Core::Barrier::OnLavaExit>("OnLavaExit");
    Hear<Notice::OnNotification>("OnNotification");
    Hear<Notice::OnNotificationCritical>("OnNotificationCritical");
    Hear<Ore::OnOreDestroy>("OnOreDestroy");
    Hear<Core::Health::OnDamage>("OnDamage");
    HearFlag<Core::Flashlight::OnFlashlightToggle>("OnFlashlightToggle");
    Hear<Treasure::OnMetalDetectorOut>("OnMetalDetectorOut");
    Hear<Treasure::OnMetalDetectorAway>("OnMetalDetectorAway");
    Hear<Treasure::OnMetalDetectorUp>("OnMetalDetectorUp");
    Hear<Treasure::OnMetalDetectorDown>("OnMetalDetectorDown");
    Hear<Trevik::Lunvar::OnLanding>("OnLanding");
    Hear<Common::Sound::OnOpenWindow>("OnOpenWindow");
    Hear<Core::Items::OnDynamiteFuse>("OnDynamiteFuse");
    HearFlag<Player::OnDigDrill>("OnDigDrill");
}

void SoundPlayerController::OnDestroy() {
    // The undo steps call into the event manager, so they run only while it still exists; if it is
    // gone, they are just discarded.
    if (App::Core::EventBus::IsLive(m_EventManager)) {
        for (const auto& undo : m_Unsubscribe) {
            undo();
        }
    }
    // Emptied in both cases, so a second OnDestroy finds nothing left to undo.
    m_Unsubscribe.clear();
}

} // namespace Core::Sound
