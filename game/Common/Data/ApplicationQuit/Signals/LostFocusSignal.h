#pragma once
// Raised on the event bus when the app loses focus, just before the focus-loss save.

namespace Common::ApplicationQuit::Signals {

struct LostFocusSignal {};

} // namespace Common::ApplicationQuit::Signals
