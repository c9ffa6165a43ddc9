#pragma once
// The device's network reachability: 0 not reachable, 1 through a carrier's data network, 2 through a
// local-area network. On Linux it is 2 while a network interface other than loopback is up, else 0.
// A run can set it instead (`--reachability N`, the script command `set-reachability N`); tests always
// do, so none depends on the machine's network.
#include <optional>

namespace Engine::Net {

class Reachability {
public:
    static constexpr int kNotReachable = 0;
    static constexpr int kViaCarrierDataNetwork = 1;
    static constexpr int kViaLocalAreaNetwork = 2;

    // The value set for this run, else the device's.
    [[nodiscard]] static int Get();
    // The interfaces' answer, whatever was set.
    [[nodiscard]] static int Device();
    // 0, 1 or 2; anything else is ignored (false).
    static bool Set(int value);
    static void Clear();
    [[nodiscard]] static std::optional<int> Override();
};

} // namespace Engine::Net
