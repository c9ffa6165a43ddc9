#pragma once
// The SDL window and its OpenGL 3.3 core context (internal to engine/render). Headless runs make a hidden
// one on SDL's offscreen driver when something first needs to draw.
#include <string>

struct SDL_Window;

namespace Engine::Render {

class GlContext {
public:
    // A visible, resizable window; false with `error` set when SDL or GL can't give one.
    static bool CreateWindow(const std::string& title, int width, int height, std::string& error);
    // A hidden context for offscreen drawing; reused once made.
    static bool EnsureOffscreen(std::string& error);
    [[nodiscard]] static bool HasContext();
    [[nodiscard]] static SDL_Window* window();
    [[nodiscard]] static bool isVisibleWindow();
    // Drawable size of the window in pixels.
    static void DrawableSize(int& width, int& height);
    static void SetSwapInterval(int interval);
    static void Swap();
    static void Destroy();
};

} // namespace Engine::Render
