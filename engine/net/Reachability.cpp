/*
 * Answers whether the device has a network, from a value set for the run or else from the system's
 * interface list. Get prefers the set value and falls back to Device, which caches the interfaces'
 * answer. Both live in one state that is emptied at shutdown, and a script command reaches the
 * same Set as code does.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Automation.h"

namespace Engine::Net {

namespace {

struct State {
    std::optional<int> value;
    // The device's answer is asked for at most once a second (callers may ask every frame).
    std::chrono::steady_clock::time_point checked{};
    int device = Reachability::kNotReachable;
    // Needed beside `checked`, whose zero start could lie within a second of a steady clock that
    // has just begun.
    bool known = false;
};
State& S() {
    static State s;
    return s;
}

// Gives only 0 or 2, as the flags don't tell a carrier's network apart. One interface that is up,
// running, not loopback and has an address is enough.
int AskInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return Reachability::kNotReachable;
    }
    int result = Reachability::kNotReachable;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && i->ifa_addr) {
            result = Reachability::kViaLocalAreaNetwork;
            // Leaves the loop rather than the function, so that the list is still freed below.
            break;
        }
    }
    freeifaddrs(list);
    return result;
}

const bool g_Registered = [] {
    Application::shutdown().Connect([] { S() = State{}; });
    Automation::Register("set-reachability", "set-reachability N", [](const auto& args, ScriptRunner&) {
        long value = -1;
        // The count is tested first, so args[0] is read only when it exists.
        if (args.size() != 1 || !ScriptRunner::ParseInt(args[0], value) ||
            !Reachability::Set(static_cast<int>(value))) {
            return CommandResult::UsageOf("set-reachability");
        }
        return CommandResult::Ok();
    });
    return true;
}();

} // namespace

int Reachability::Get() {
    return S().value ? *S().value : Device();
}

int Reachability::Device() {
    State& s = S();
    const auto now = std::chrono::steady_clock::now();
    if (!s.known || now - s.checked >= std::chrono::seconds(1)) {
        s.device = AskInterfaces();
        s.checked = now;
        s.known = true;
    }
    return s.device;
}

bool Reachability::Set(int value) {
    // A refused value leaves an earlier one in force.
    if (value < kNotReachable || value > kViaLocalAreaNetwork) {
        return false;
    }
    S().value = value;
    return true;
}

// Drops only the set value; the cached device answer stays until it is a second old.
void Reachability::Clear() {
    S().value.reset();
}

std::optional<int> Reachability::Override() {
    return S().value;
}

} // namespace Engine::Net
