#pragma once
// Marks the player object for the features that look for it; holds the player camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
}

namespace Core::Player {

class PlayerMark final : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> Camera;
};

} // namespace Core::Player
