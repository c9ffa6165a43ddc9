/*
 * Decides whether the device is online and opens the no-internet window with either a retry action
 * or a plain acknowledgement. Both ShowNoInternetWindow overloads end in the std::function<void()>
 * one, where an empty function selects "ok". An automation command, registered during static
 * initialization, drives the same path on the first controller found.
 */
#include "Common/Internet/NoInternetController.h"

#include "Common/Internet/NoInternetWindow.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"

DIGSITE_TYPE(Common::Internet::NoInternetController, "Common.Internet.NoInternetController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Field("m_NoInternetWindow", &Common::Internet::NoInternetController::m_NoInternetWindow);

namespace Common::Internet {

namespace {
// Test scenes show the window from a script: "no-internet-window retry" or "no-internet-window ok".
const bool g_Command = [] {
    Engine::Automation::Register(
        "no-internet-window", "no-internet-window retry|ok", [](const auto& args, Engine::ScriptRunner&) {
            if (args.size() != 1 || (args[0] != "retry" && args[0] != "ok")) {
                return Engine::CommandResult::UsageOf("no-internet-window");
            }
            const auto controllers = Engine::FindObjectsOfType<NoInternetController>();
            if (controllers.empty()) {
                return Engine::CommandResult::Fail("no NoInternetController in the loaded scenes");
            }
            // Stays empty for "ok", which ShowNoInternetWindow reads as having no action.
            std::function<void()> retry;
            if (args[0] == "retry") {
                retry = [] { Engine::Debug::Log("NoInternetController: retry pressed"); };
            }
            controllers.front()->ShowNoInternetWindow(std::move(retry));
            return Engine::CommandResult::Ok();
        });
    return true;
}();
} // namespace

bool NoInternetController::HasInternet() {
    // Every state other than kNotReachable counts as online.
    return Engine::Net::Reachability::Get() != Engine::Net::Reachability::kNotReachable;
}

void NoInternetController::ShowNoInternetWindow(std::function<void()> retry) {
    Engine::Debug::Log("No internet");
    NoInternetWindow* window = m_NoInternetWindow.Get();
    // A request made while the window is showing is dropped together with its retry action; the
    // log line above is written regardless.
    if (!window || window->IsShowing()) {
        return;
    }
    window->Show(false, false);
    if (retry) {
        window->SetOnRetry(std::move(retry));
    } else {
        window->SetOk();
    }
}

void NoInternetController::ShowNoInternetWindow(CheckInternetReachability check) {
    // An empty check must be caught here: wrapped in the lambda below it would make a non-empty
    // action, so the window would offer "retry" and the press would call an empty function.
    if (!check) {
        ShowNoInternetWindow(std::function<void()>());
        return;
    }
    // The explicit std::function<void()> selects the other overload; passing the check itself
    // would call this one again.
    ShowNoInternetWindow(std::function<void()>([check = std::move(check)] { (void)check(); }));
}

Korvex::OperationStatus NoInternetController::PreInit() {
    Preload();
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus NoInternetController::Initing() {
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus NoInternetController::PostInit() {
    return Korvex::OperationStatus::Success();
}

void NoInternetController::Preload() {
    Engine::Debug::Log("NoInternetController preloaded");
}

} // namespace Common::Internet
