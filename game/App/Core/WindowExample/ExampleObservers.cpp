/*
 * Reacts to window signals and state changes with UI sounds or log lines. The two sound observers
 * look the key up in a map given at construction and do nothing without an audio service. The
 * logging observers only report, and the internal one first consults a block flag owned by someone
 * else.
 */
#include "App/Core/WindowExample/ExampleObservers.h"

#include "App/Core/AudioService/IAudioService.h"
#include "engine/core/Log.h"

namespace App::Core::Windows::Examples::Runtime::Observers {

using ::Core::AudioService::SoundCategories;
using ::Core::AudioService::SoundInfo;

void SignalToSoundObserver::OnSignalReceived(const std::string&, const std::string& signalKey) {
    // A signal missing from the map still makes a sound, the fallback one.
    const auto it = m_Sounds.find(signalKey);
    if (m_Audio) {
        (void)m_Audio->PlaySound(
            SoundInfo{it == m_Sounds.end() ? m_Otherwise : it->second, SoundCategories::UI});
    }
}

void StateToSoundObserver::NotifyOnStateChanged(const std::string&, const std::string& stateKey) {
    const auto it = m_Sounds.find(stateKey);
    // Unlike signals, a state missing from the map stays silent.
    if (it != m_Sounds.end() && m_Audio) {
        (void)m_Audio->PlaySound(SoundInfo{it->second, SoundCategories::UI});
    }
}

void InternalSignalObservation::OnSignalReceived(const std::string&, const std::string& signalKey) {
    // The flag is read through the pointer at each signal, so the owner's changes apply at once; a
    // null pointer means never blocked.
    if (m_IsBlocked && *m_IsBlocked) {
        Engine::Debug::Log("<Internal Signal Observation>: Interactions is blocked!");
        return;
    }
    Engine::Debug::Log("<Internal Signal Observation>: Signal received: '" + signalKey + "'");
}

void ExternalSignalsObserver::OnSignalReceived(const std::string& windowKey, const std::string& signalKey) {
    Engine::Debug::Log("<External Signals Observer>: Signal '" + signalKey + "' received from window '" +
                       windowKey + "'!");
}

void ExternalStatementObserver::NotifyOnStateChanged(const std::string& windowKey,
                                                     const std::string& stateKey) {
    Engine::Debug::Log("<External Statement Observer>: Window '" + windowKey + "' change state to '" +
                       stateKey + "'!");
}

} // namespace App::Core::Windows::Examples::Runtime::Observers
