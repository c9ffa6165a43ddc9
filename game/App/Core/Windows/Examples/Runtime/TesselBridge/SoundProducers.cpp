/*
 * Turns window signals and state changes into UI sound requests. Signals take one fixed sound
 * whatever their key, while state keys are looked up in a table filled by the constructor. Neither
 * path uses the window's key, and both do nothing without an audio service.
 */
#include "App/Core/Windows/Examples/Runtime/TesselBridge/SoundProducers.h"

#include "App/Core/AudioService/IAudioService.h"

namespace App::Core::Windows::Examples::Runtime::TesselBridge {

using ::Core::AudioService::SoundCategories;
using ::Core::AudioService::SoundInfo;

void ClickSoundProducer::OnSignalReceived(const std::string&, const std::string&) {
    if (m_AudioService) {
        (void)m_AudioService->PlaySound(SoundInfo{"Click_Button", SoundCategories::UI});
    }
}

// Four states share two sounds: "revealing" sounds like "opening", and "hiding" like "closing".
WindowSoundProducer::WindowSoundProducer(std::shared_ptr<::Core::AudioService::IAudioService> audioService)
    : m_AudioService(std::move(audioService)),
      m_StateToSoundMap{{"opening", "Wind_open"},
                        {"revealing", "Wind_open"},
                        {"hiding", "Wind_close"},
                        {"closing", "Wind_close"}} {}

void WindowSoundProducer::NotifyOnStateChanged(const std::string&, const std::string& stateKey) {
    const auto it = m_StateToSoundMap.find(stateKey);
    // A state missing from the table is not an error and stays silent.
    if (it != m_StateToSoundMap.end() && m_AudioService) {
        (void)m_AudioService->PlaySound(SoundInfo{it->second, SoundCategories::UI});
    }
}

} // namespace App::Core::Windows::Examples::Runtime::TesselBridge
