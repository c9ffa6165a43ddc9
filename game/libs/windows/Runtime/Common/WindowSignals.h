#pragma once
// The signal names window views emit. Only "close_signal" means something to the library: it closes the
// window when the window listens to its close button. Views may emit any other text as well.
#include <string_view>

namespace App::Core::Windows::Runtime::Common {

struct WindowSignals {
    static constexpr std::string_view Info = "info_signal";
    static constexpr std::string_view Play = "play_signal";
    static constexpr std::string_view Close = "close_signal";
    static constexpr std::string_view Continue = "continue_signal";
    static constexpr std::string_view Next = "next_signal";
    static constexpr std::string_view Back = "back_signal";
    static constexpr std::string_view Ok = "ok_signal";
    static constexpr std::string_view Apply = "apply_signal";
    static constexpr std::string_view Reject = "reject_signal";
    static constexpr std::string_view Error = "error_signal";
    static constexpr std::string_view Purchase = "purchase_signal";
    static constexpr std::string_view Buy = "buy_signal";
};

} // namespace App::Core::Windows::Runtime::Common
