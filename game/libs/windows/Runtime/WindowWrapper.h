#pragma once
// The handle that registration gives a feature: its window's state and signal events, and Open and
// Close by its key.
#include <memory>
#include <string>

#include "libs/windows/Runtime/Common/WindowObservers.h"
#include "libs/windows/Runtime/Common/WindowSignalsProducer.h"
#include "libs/windows/Runtime/Common/WindowStateEventsProducer.h"

namespace App::Core::Windows::Runtime {

class IWindowsManager;

class WindowWrapper {
public:
    WindowWrapper(IWindowsManager& manager, std::string windowKey,
                  std::shared_ptr<Common::IWindowStateEventsProducer> stateEvents,
                  std::shared_ptr<Common::IWindowSignalsProducer> signalsEvents)
        : m_Manager(&manager), m_WindowKey(std::move(windowKey)), m_StateEvents(std::move(stateEvents)),
          m_SignalsEvents(std::move(signalsEvents)) {}

    [[nodiscard]] Common::IWindowStateEventsProducer& StateEvents() const { return *m_StateEvents; }
    [[nodiscard]] Common::IWindowSignalsProducer& SignalsEvents() const { return *m_SignalsEvents; }
    [[nodiscard]] const std::string& WindowKey() const { return m_WindowKey; }
    bool Open();
    bool Close();

private:
    IWindowsManager* m_Manager;
    std::string m_WindowKey;
    std::shared_ptr<Common::IWindowStateEventsProducer> m_StateEvents;
    std::shared_ptr<Common::IWindowSignalsProducer> m_SignalsEvents;
};

// Closes a window by key when its view emits "close_signal".
class CloseButtonClickObserver final : public Common::IWindowCloseButtonClickObserver {
public:
    explicit CloseButtonClickObserver(IWindowsManager& manager) : m_Manager(&manager) {}
    void NotifyOnCloseButtonClick(const std::string& windowKey) override;

private:
    IWindowsManager* m_Manager;
};

} // namespace App::Core::Windows::Runtime
