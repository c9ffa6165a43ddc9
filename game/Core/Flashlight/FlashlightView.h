#pragma once
// The player's spot light: switched by its object's active flag, shaped by the level's values.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Light;
}

namespace Core::Flashlight {

class FlashlightView final : public Engine::Component {
public:
    void SetActive(bool active);
    void SetIntensity(float value);
    void SetRange(float value);
    void SetAngle(float degrees);

    Engine::Ref<Engine::Light> m_Light;
};

} // namespace Core::Flashlight
