/*
 * Counts the changes of the window stack, heard through a relay that the window manager holds in
 * place of the controller. TesselInit creates the relay and attaches it, the relay forwards the
 * changes, and the destructor cuts it off from the controller.
 */
#include "Core/Ads/AdsAfterLastWindowClosedController.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/reflect/Type.h"
#include "libs/windows/Runtime/IWindowsManager.h"

using Core::Ads::AdsAfterLastWindowClosedController;

DIGSITE_TYPE(Core::Ads::AdsAfterLastWindowClosedController, "Core.Ads.AdsAfterLastWindowClosedController")
    .Marker(Tessel::Controller().InitMethod("TesselInit"))
    .Method("TesselInit", &AdsAfterLastWindowClosedController::TesselInit)
    .Field("m_WindowsManager", &AdsAfterLastWindowClosedController::m_WindowsManager, Tessel::Inject{});

namespace Core::Ads {

namespace StackManagement = App::Core::Windows::Runtime::StackManagement;

class AdsAfterLastWindowClosedController::Relay final : public StackManagement::IWindowStackObserver {
public:
    explicit Relay(AdsAfterLastWindowClosedController* owner) : m_Owner(owner) {}
    void NotifyOnStackChanged(const StackManagement::StackOperationInfo& info) override {
        // After Release the manager may still report changes through the relay; they are dropped
        // here.
        if (m_Owner) {
            m_Owner->NotifyOnStackChanged(info);
        }
    }
    void Release() { m_Owner = nullptr; }

private:
    AdsAfterLastWindowClosedController* m_Owner;
};

AdsAfterLastWindowClosedController::AdsAfterLastWindowClosedController() = default;

AdsAfterLastWindowClosedController::~AdsAfterLastWindowClosedController() {
    // There is no relay when TesselInit never ran or found no manager.
    if (m_Relay) {
        m_Relay->Release();
    }
}

void AdsAfterLastWindowClosedController::TesselInit() {
    // A second relay would count each change twice. Without a manager `m_Relay` stays empty, so
    // IsAttached is false and a later call can still attach.
    if (!m_WindowsManager || m_Relay) {
        return;
    }
    m_Relay = std::make_shared<Relay>(this);
    m_WindowsManager->StackEvents().Attach(
        App::Core::Windows::Runtime::Common::Held<StackManagement::IWindowStackObserver>(m_Relay));
}

void AdsAfterLastWindowClosedController::NotifyOnStackChanged(const StackManagement::StackOperationInfo&) {
    // No ad follows the last window yet: the change is only counted.
    ++m_HeardChanges;
}

} // namespace Core::Ads
