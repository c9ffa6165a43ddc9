#pragma once
// A scene's UI canvas with its safe-area and full-screen rectangles.
namespace Engine::UI {
class Canvas;
class RectTransform;
} // namespace Engine::UI

namespace App::Core::UI::Utility::SafeArea {
class ISafeArea;
}

namespace App::Core::Canvases {

class UnsafeOverlayArea;

class ICanvasProvider {
public:
    virtual ~ICanvasProvider() = default;
    [[nodiscard]] virtual Engine::UI::Canvas* Canvas() = 0;
    [[nodiscard]] virtual Engine::UI::RectTransform* Self() = 0;
    [[nodiscard]] virtual UI::Utility::SafeArea::ISafeArea* SafeArea() = 0;
    [[nodiscard]] virtual Canvases::UnsafeOverlayArea* UnsafeOverlayArea() = 0;
    [[nodiscard]] virtual bool IsPopupActive() const = 0;
};

} // namespace App::Core::Canvases
