#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, 1280x720 by default, titled
// "Digsite". While it is open, every frame's render phase draws the main camera and the UI into it,
// swaps, and then reads the window's events into Input and the Application (so they count from the next
// frame start): the left mouse button is finger 0, touches are fingers 1 and up, keys are key state,
// focus changes reach the Application, and closing the window sends focus loss and then quits.
#include <string>

union SDL_Event;

namespace Engine {
class Application;
}

namespace Engine::Render {

class Window {
public:
    // Opens the window and hooks it into the frame. False with `error` set when no window can be had
    // (no display, no GL 3.3); the game then runs headless.
    static bool Open(Application& app, std::string& error, int width = 1280, int height = 720);
    [[nodiscard]] static bool isOpen();
    static void Close();
    // Reads every pending SDL event.
    static void PumpEvents();
    // One SDL event as the window reads it; `width` and `height` are the drawable size in pixels and
    // `scale` the drawable pixels per window point.
    static void HandleEvent(const SDL_Event& event, Application& app, int width, int height, float scale);
    // Forgets the fingers and the held mouse button (a new window, a test).
    static void ResetPointers();
};

} // namespace Engine::Render
