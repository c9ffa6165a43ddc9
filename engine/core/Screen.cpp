/*
 * Keeps the screen's size, density and optional safe area in one static state that the setters
 * change and the getters read.
 */
#include "engine/core/Screen.h"

#include <optional>

namespace Engine {

namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 160;
    // Empty means the whole screen, worked out on each query so that it follows later size
    // changes.
    std::optional<Rect> safe;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
} // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() {
    return S().safe ? *S().safe : Rect{0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}
// Both values must be positive, otherwise neither changes.
void Screen::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        S().width = width;
        S().height = height;
    }
}
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
void Screen::SetSafeArea(const Rect& area) { S().safe = area; }
void Screen::ResetSafeArea() { S().safe.reset(); }

} // namespace Engine
