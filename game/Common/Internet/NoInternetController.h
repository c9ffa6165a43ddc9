#pragma once
// The connection checks the ad service and the server mailbox make before they go online, and the
// no-internet window. The checks are static and read the device's reachability (never the HTTP layer's
// emulation); the window needs an instance, which only test scenes hold (it has no start-up stage).
#include <functional>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Common::Internet {

class NoInternetWindow;

class NoInternetController final : public Engine::Component, public Korvex::IControlEntity {
public:
    using CheckInternetReachability = std::function<bool()>;

    [[nodiscard]] static bool HasInternet();
    [[nodiscard]] static bool NoInternet() { return !HasInternet(); }
    [[nodiscard]] static bool CheckInternet() { return HasInternet(); }

    // Logs "No internet"; unless the window is showing already, shows it with "retry" (and `retry` on
    // its button) or, without an action, with "ok".
    void ShowNoInternetWindow(std::function<void()> retry);
    // The check runs as the retry action; what it answers is not used.
    void ShowNoInternetWindow(CheckInternetReachability check);

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;
    // Logs "NoInternetController preloaded".
    void Preload();

    // Can be subscribed to; nothing raises it.
    Engine::Event<bool> OnInternetChange;
    Engine::Ref<NoInternetWindow> m_NoInternetWindow;

private:
    DIGSITE_REFLECTED;
};

} // namespace Common::Internet
