#pragma once
// Shows one frame at a time: every second the previous one goes and a clone of the template appears
// at a random place under this object.
#include "Tessel/Samples/ImageFrame.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/core/Ref.h"

namespace ScreenSaver {

class ScreenSaverService final : public Engine::Component {
public:
    static constexpr float Period = 1.0f;

    void Update() override;
    // The frame shown now, none before the first second has passed.
    [[nodiscard]] Engine::Ref<ImageFrame> Last() const { return _last; }

private:
    DIGSITE_REFLECTED;
    Engine::Ref<ImageFrame> _imageFrame;
    Engine::Ref<ImageFrame> _last;
    float _timer = 0;
};

} // namespace ScreenSaver
