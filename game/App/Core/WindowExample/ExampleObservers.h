#pragma once
// The demonstration's observers: sounds for signals and states, a catch-all signal log that respects
// the wizard's interaction block, and observers outside the window that log every signal and state.
#include <map>
#include <memory>
#include <string>

#include "libs/windows/Runtime/Common/WindowObservers.h"

namespace Core::AudioService {
class IAudioService;
}

namespace App::Core::Windows::Examples::Runtime::Observers {

class SignalToSoundObserver final : public App::Core::Windows::Runtime::Common::IWindowSignalsObserver {
public:
    SignalToSoundObserver(std::shared_ptr<::Core::AudioService::IAudioService> audio,
                          std::map<std::string, std::string> sounds, std::string otherwise)
        : m_Audio(std::move(audio)), m_Sounds(std::move(sounds)), m_Otherwise(std::move(otherwise)) {}
    void OnSignalReceived(const std::string& windowKey, const std::string& signalKey) override;

private:
    std::shared_ptr<::Core::AudioService::IAudioService> m_Audio;
    std::map<std::string, std::string> m_Sounds;
    std::string m_Otherwise;
};

class StateToSoundObserver final : public App::Core::Windows::Runtime::Common::IWindowStatementObserver {
public:
    StateToSoundObserver(std::shared_ptr<::Core::AudioService::IAudioService> audio,
                         std::map<std::string, std::string> sounds)
        : m_Audio(std::move(audio)), m_Sounds(std::move(sounds)) {}
    void NotifyOnStateChanged(const std::string& windowKey, const std::string& stateKey) override;

private:
    std::shared_ptr<::Core::AudioService::IAudioService> m_Audio;
    std::map<std::string, std::string> m_Sounds;
};

// Reads the owner's block flag, which lives as long as the owning component holds this observer.
class InternalSignalObservation final : public App::Core::Windows::Runtime::Common::IWindowSignalsObserver {
public:
    explicit InternalSignalObservation(const bool* isBlocked) : m_IsBlocked(isBlocked) {}
    void OnSignalReceived(const std::string& windowKey, const std::string& signalKey) override;

private:
    const bool* m_IsBlocked;
};

class ExternalSignalsObserver final : public App::Core::Windows::Runtime::Common::IWindowSignalsObserver {
public:
    void OnSignalReceived(const std::string& windowKey, const std::string& signalKey) override;
};

class ExternalStatementObserver final : public App::Core::Windows::Runtime::Common::IWindowStatementObserver {
public:
    void NotifyOnStateChanged(const std::string& windowKey, const std::string& stateKey) override;
};

} // namespace App::Core::Windows::Examples::Runtime::Observers
