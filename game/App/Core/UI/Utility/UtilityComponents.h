#pragma once
// Small stand-alone UI components that scenes and templates place: a circular progress fill, a
// pointer-over flag and a scrolling texture.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine::UI {
class Image;
class RawImage;
class RectTransform;
} // namespace Engine::UI

namespace App::Core::UI::Utility {

class CircleFill final : public Engine::Component {
public:
    // 0 to 100.
    void SetValue(float value) { FillCircleValue(value); }
    // Fills value / 100 of the circle and turns the container so a marker on it follows the arc's end.
    void FillCircleValue(float value);

    Engine::Ref<Engine::UI::Image> m_ProgressImage;
    Engine::Ref<Engine::UI::RectTransform> m_RotateContainer;
};

class PointerListener final : public Engine::Component,
                              public Engine::UI::IPointerEnterHandler,
                              public Engine::UI::IPointerExitHandler {
public:
    [[nodiscard]] bool IsPointerOver() const { return m_IsPointerOver; }
    void OnPointerEnter(Engine::UI::PointerEventData& eventData) override;
    // The flag drops at the end of the frame, so code later in the frame still sees the pointer.
    void OnPointerExit(Engine::UI::PointerEventData& eventData) override;

private:
    bool m_IsPointerOver = false;
};

class RawImageScroller final : public Engine::Component {
public:
    void Update() override;

    bool m_IsHorizontal = true;
    float m_Speed = -1;
    Engine::Ref<Engine::UI::RawImage> m_RawImage;
};

} // namespace App::Core::UI::Utility
