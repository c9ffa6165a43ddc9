#pragma once
// Maps window states to actions; several actions added for one state all run, in the order added.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"

namespace App::Core::Windows::Runtime::Common {

class InternalWindowSmartStateObserver final : public IWindowStatementObserver {
public:
    void Add(const std::string& state, std::function<void()> action);
    void SetLogger(Engine::ILogger* logger) { m_Logger = logger; }
    void SetLogErrorOnUnexpectedState(bool value) { m_LogErrorOnUnexpectedState = value; }

    // Runs the state's actions; for an unmapped state, with errors switched on and a logger, logs
    // "Unexpected state: " + state + " for window: " + windowKey.
    void NotifyOnStateChanged(const std::string& windowKey, const std::string& state) override;

private:
    Engine::ILogger* m_Logger = nullptr;
    std::map<std::string, std::vector<std::function<void()>>> m_StateToActionMap;
    bool m_LogErrorOnUnexpectedState = false;
};

} // namespace App::Core::Windows::Runtime::Common
