#pragma once
// Watches the window stack for the ads: a global bean attached to the window manager's stack events once
// the container is up. It reacts to no stack change yet.
#include <memory>

#include "libs/windows/Runtime/StackManagement/IWindowStackObserver.h"

namespace App::Core::Windows::Runtime {
class IWindowsManager;
}

namespace Core::Ads {

class AdsAfterLastWindowClosedController final
    : public App::Core::Windows::Runtime::StackManagement::IWindowStackObserver {
public:
    AdsAfterLastWindowClosedController();
    ~AdsAfterLastWindowClosedController() override;
    AdsAfterLastWindowClosedController(const AdsAfterLastWindowClosedController&) = delete;
    AdsAfterLastWindowClosedController& operator=(const AdsAfterLastWindowClosedController&) = delete;

    // Attaches to the window manager's stack events (once).
    void TesselInit();
    void NotifyOnStackChanged(
        const App::Core::Windows::Runtime::StackManagement::StackOperationInfo& info) override;

    [[nodiscard]] bool IsAttached() const { return m_Relay != nullptr; }
    // How many stack changes were heard.
    [[nodiscard]] int HeardChanges() const { return m_HeardChanges; }

    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;

private:
    class Relay;
    // What the window manager holds: the manager keeps the relay alive, and the relay lets go of this
    // controller when it is destroyed, so neither side outlives the other by a dangling pointer.
    std::shared_ptr<Relay> m_Relay;
    int m_HeardChanges = 0;
};

} // namespace Core::Ads
