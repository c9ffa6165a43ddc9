#pragma once
// How the dimmer behind the windows looks and where it goes.
#include <cstdint>

#include "App/Core/UI/Utility/SafeArea/SafeAreaRect.h"
#include "engine/core/Math.h"

namespace Engine::UI {
class RectTransform;
}

namespace App::Core::Windows::Runtime::Background {

// Lowest: the first child of the window's parent, behind every sibling. BehindWindow: one place before the
// top window.
enum class SiblingPosition : int32_t { Lowest = 0, BehindWindow = 1 };

// How far the dimmer reaches beyond each screen edge (negative values reach outwards on the left and
// bottom, positive ones on the right and top).
class Padding {
public:
    Padding() = default;
    Padding(float up, float right, float down, float left)
        : m_Up(up), m_Right(right), m_Down(down), m_Left(left) {}
    [[nodiscard]] float Up() const { return m_Up; }
    void SetUp(float v) { m_Up = v; }
    [[nodiscard]] float Right() const { return m_Right; }
    void SetRight(float v) { m_Right = v; }
    [[nodiscard]] float Down() const { return m_Down; }
    void SetDown(float v) { m_Down = v; }
    [[nodiscard]] float Left() const { return m_Left; }
    void SetLeft(float v) { m_Left = v; }

private:
    float m_Up = 0, m_Right = 0, m_Down = 0, m_Left = 0;
};

class BackgroundConfig {
public:
    // The colour at full dimming.
    Engine::Color Color = Engine::Color::Black();
    float FadeInDuration = 0;
    float FadeOutDuration = 0;
    Background::SiblingPosition SiblingPosition = Background::SiblingPosition::Lowest;
    Background::Padding Padding;
};

struct FadeArgs {
    Engine::UI::RectTransform* Parent = nullptr;
    UI::Utility::SafeArea::SafeAreaRect SafeArea;
};

} // namespace App::Core::Windows::Runtime::Background
