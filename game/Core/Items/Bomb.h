#pragma once
// A dynamite stick. Until items exist a stick never flies or blows.
#include "engine/core/Component.h"

namespace Core::Items {

class Bomb final : public Engine::Component {};

} // namespace Core::Items
