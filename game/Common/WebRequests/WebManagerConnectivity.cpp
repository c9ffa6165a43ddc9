// WebManager's connectivity members: the reachability with its emulation preferences, and the observer
// that reports reachability changes once a second to its subscribers.
#include "Common/WebRequests/WebManager.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/net/Reachability.h"

namespace Common::WebRequests {

namespace {

// Both keys live in Prefs, so the emulation choice outlasts a restart.
constexpr const char* kEmulationKey = "network_reachability_emulation";
constexpr const char* kEmulatedKey = "emulated_network_reachability";

struct ObserverState {
    bool observationsInProgress = false;
    Engine::Event<int> connectionStatementChanged;
};
// Built on the first call, so the static initializer below can use it whatever the initialization
// order.
ObserverState& O() {
    static ObserverState s;
    return s;
}

// The constant exists for its initializer, which hooks the shutdown event before any member here
// is called.
const bool g_ResetOnShutdown = [] {
    Engine::Application::shutdown().Connect([] {
        O().observationsInProgress = false;
        O().connectionStatementChanged.DisconnectAll();
    });
    return true;
}();

} // namespace

int WebManager::internetReachability() {
    return networkReachabilityEmulation() ? emulatedNetworkReachability() : Engine::Net::Reachability::Get();
}

bool WebManager::networkReachabilityEmulation() {
    // Only a stored 1 turns emulation on; a missing key reads as 0.
    return Engine::Prefs::GetInt(kEmulationKey, 0) == 1;
}

void WebManager::SetNetworkReachabilityEmulation(bool on) {
    Engine::Prefs::SetInt(kEmulationKey, on ? 1 : 0);
    Engine::Prefs::Save();
}

int WebManager::emulatedNetworkReachability() {
    // Until a value is stored this is the real reachability, so switching emulation on alone
    // changes nothing.
    return Engine::Prefs::GetInt(kEmulatedKey, Engine::Net::Reachability::Get());
}

void WebManager::SetEmulatedNetworkReachability(int value) {
    Engine::Prefs::SetInt(kEmulatedKey, value);
    Engine::Prefs::Save();
}

bool WebManager::observationsInProgress() {
    return O().observationsInProgress;
}

void WebManager::SetObservationsInProgress(bool value) {
    O().observationsInProgress = value;
}

Engine::Connection WebManager::AddConnectionObserver(ConnectionStatementChanged handler) {
    Engine::Connection connection = O().connectionStatementChanged.Connect(std::move(handler));
    // Each subscription tries to start the observer; while the flag is set, the new coroutine ends
    // at once.
    StartObserver();
    return connection;
}

void WebManager::RemoveConnectionObserver(Engine::Connection& connection) {
    connection.Disconnect();
    // When the last subscriber leaves, the flag drops and the sleeping coroutine ends after its
    // current wait.
    if (O().connectionStatementChanged.Empty()) {
        O().observationsInProgress = false;
    }
}

void WebManager::StartObserver() {
    Instance().StartCoroutine(InternetConnectionStatementObservation());
}

Engine::Routine WebManager::InternetConnectionStatementObservation() {
    // One observer at a time: a second one ends at once and the first serves every subscriber.
    if (O().observationsInProgress) {
        co_return;
    }
    O().observationsInProgress = true;
    // The starting value is only the baseline: subscribers hear of changes, not of the present
    // state.
    int current = internetReachability();
    while (O().observationsInProgress) {
        co_await Engine::WaitForSeconds{InternetStatementCheckDelay};
        const int now = internetReachability();
        // The baseline moves only when somebody is told. If it is 1 and a poll reads 0 with no
        // subscribers, it stays 1, so a later poll still reading 0 can report the change.
        if (now != current && !O().connectionStatementChanged.Empty()) {
            current = now;
            O().connectionStatementChanged.Invoke(now);
        }
    }
}

} // namespace Common::WebRequests
