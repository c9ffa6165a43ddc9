#pragma once
// The values of the safe-area calculation: what it is asked for and what it gives.
#include "engine/core/Math.h"

namespace App::Core::UI::Utility::SafeArea {

struct SafeAreaArgs {
    // The banner ad is shown: a strip of its height stays free at the bottom.
    bool IsBannerActive = false;
    // The rectangle is for the popup canvas: no tablet side padding.
    bool IsPopupActive = false;
};

struct Screen {
    float Width = 0;
    float Height = 0;
};

struct Anchor {
    Engine::Vector2 Min{0, 0};
    Engine::Vector2 Max{0, 0};
};

struct SafeAreaRect {
    // In screen pixels, origin at the bottom-left corner; all zero before the first calculation.
    Engine::Rect Rect;
    SafeArea::Screen Screen;
    SafeArea::Anchor Anchor;
};

} // namespace App::Core::UI::Utility::SafeArea
