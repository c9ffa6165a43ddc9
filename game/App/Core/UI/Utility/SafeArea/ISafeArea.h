#pragma once
#include "App/Core/UI/Utility/SafeArea/SafeAreaRect.h"

namespace Engine::UI {
class RectTransform;
}

namespace App::Core::UI::Utility::SafeArea {

// A canvas's safe-area rectangle, under which content is placed.
class ISafeArea {
public:
    virtual ~ISafeArea() = default;
    [[nodiscard]] virtual Engine::UI::RectTransform* Self() = 0;
    // The last computed safe area (all zero before the first Reconfigure).
    [[nodiscard]] virtual SafeAreaRect Rect() const = 0;
    virtual void Reconfigure(const SafeAreaArgs& args) = 0;
};

} // namespace App::Core::UI::Utility::SafeArea
