#pragma once
// Raised on the event bus when the app regains focus.

namespace Common::ApplicationQuit::Signals {

struct GetFocusSignal {};

} // namespace Common::ApplicationQuit::Signals
