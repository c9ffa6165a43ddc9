#pragma once
// The screen the game draws on: size in pixels, density and the safe area (settable for tests).
#include "engine/core/Math.h"

namespace Engine {

class Screen {
public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    [[nodiscard]] static float dpi();
    [[nodiscard]] static Rect safeArea();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Defaults to the whole screen.
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();
};

} // namespace Engine
