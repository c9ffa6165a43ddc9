/*
 * Declares two window observers that share ownership of one audio service and pass their requests
 * to it. They hold no state that changes between notifications, so the order in which these arrive
 * does not matter.
 */
#pragma once
// Sound requests for the game's windows: a click for every window signal, and an open or close sound
// for each transition.
#include <map>
#include <memory>
#include <string>

#include "libs/windows/Runtime/Common/WindowObservers.h"

namespace Core::AudioService {
// The declaration is enough here, because a shared_ptr can be held and moved without the full
// type.
class IAudioService;
}

namespace App::Core::Windows::Examples::Runtime::TesselBridge {

class ClickSoundProducer final : public App::Core::Windows::Runtime::Common::IWindowSignalsObserver {
public:
    explicit ClickSoundProducer(std::shared_ptr<::Core::AudioService::IAudioService> audioService)
        : m_AudioService(std::move(audioService)) {}
    void OnSignalReceived(const std::string& windowKey, const std::string& signalKey) override;

private:
    std::shared_ptr<::Core::AudioService::IAudioService> m_AudioService;
};

class WindowSoundProducer final : public App::Core::Windows::Runtime::Common::IWindowStatementObserver {
public:
    explicit WindowSoundProducer(std::shared_ptr<::Core::AudioService::IAudioService> audioService);
    void NotifyOnStateChanged(const std::string& windowKey, const std::string& stateKey) override;

private:
    std::shared_ptr<::Core::AudioService::IAudioService> m_AudioService;
    // Maps a state key to a sound name; it is filled once in the constructor and only read
    // afterwards.
    std::map<std::string, std::string> m_StateToSoundMap;
};

} // namespace App::Core::Windows::Examples::Runtime::TesselBridge
