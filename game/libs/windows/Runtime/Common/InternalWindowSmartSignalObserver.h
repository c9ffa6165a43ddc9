#pragma once
// Maps signal keys to actions; a universal action, when set, hears every signal as well.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Logger.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"

namespace App::Core::Windows::Runtime::Common {

class InternalWindowSmartSignalObserver final : public ISmartSignalObserver {
public:
    // Maps the key to the action, replacing an earlier one.
    void Add(const std::string& signalKey, std::function<void()> action);
    void AddUniversal(std::function<void(const std::string&)> action);
    void SetLogger(Engine::ILogger* logger) { m_Logger = logger; }

    // Runs the mapped action, then the universal one with the key; logs "Unknown signal: " + key when
    // there is neither (and a logger).
    void Handle(const std::string& signalKey) override;
    void OnSignalReceived(const std::string& windowKey, const std::string& signalKey) override;

private:
    Engine::ILogger* m_Logger = nullptr;
    std::map<std::string, std::function<void()>> m_SignalToActionMap;
    std::function<void(const std::string&)> m_Universal;
};

} // namespace App::Core::Windows::Runtime::Common
