#pragma once
// The names of window states and stack operations (compared ordinally), and what a new state change does
// to one that is still running.
#include <cstdint>
#include <string_view>

namespace App::Core::Windows::Runtime {

struct WindowStates {
    static constexpr std::string_view Opening = "opening";
    static constexpr std::string_view Closing = "closing";
    static constexpr std::string_view Opened = "opened";
    static constexpr std::string_view Closed = "closed";
    static constexpr std::string_view Revealing = "revealing";
    static constexpr std::string_view Hiding = "hiding";
    static constexpr std::string_view Hidden = "hidden";
};

struct StackOperations {
    static constexpr std::string_view Push = "Push";
    static constexpr std::string_view Pop = "Pop";
};

// None: a new change starts at once, beside a running one. Break: the running one completes at once
// first. Wait: the new change waits until the running one has completed (the game's mode).
enum class WindowAnimationInteraction : int32_t { None = 0, Break = 1, Wait = 2 };

} // namespace App::Core::Windows::Runtime
