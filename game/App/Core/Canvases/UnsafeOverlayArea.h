#pragma once
// A full-canvas rectangle beside the safe area, for content that covers the whole screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class RectTransform;
}

namespace App::Core::Canvases {

class UnsafeOverlayArea final : public Engine::Component {
public:
    [[nodiscard]] Engine::UI::RectTransform* Self();

private:
    Engine::Ref<Engine::UI::RectTransform> m_Self;
};

} // namespace App::Core::Canvases
