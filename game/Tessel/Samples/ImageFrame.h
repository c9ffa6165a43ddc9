#pragma once
// A frame of the screen saver: paints its image with the container's colour when configured.
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/core/Math.h"

namespace ScreenSaver {

class ImageFrame final : public Engine::Component {
public:
    void Init();

private:
    DIGSITE_REFLECTED;
    Engine::Color* _color = nullptr;
};

} // namespace ScreenSaver
