#pragma once
// A marker component of the screenshot scenes; it does nothing itself.
#include "engine/core/Component.h"

namespace Core::Tech {

class ScreenShot : public Engine::Component {};

} // namespace Core::Tech
