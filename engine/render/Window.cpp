/*
 * Runs the window's life and turns SDL events into engine input. Opening creates the GL context,
 * sizes the screen and connects a handler to the render phase. Each run of that handler with a
 * visible window draws and swaps a frame if there is an area to draw on, then pumps the waiting
 * events, which feed the input, focus and screen size. One static state, shared by all of this,
 * holds the application, the connections and the pointers still down. Closing drops the
 * connections before it destroys what they draw with.
 */
#include "engine/render/Window.h"

#include <map>

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"

namespace Engine::Render {

namespace {
struct WindowState {
    // Null before Open, after Close and after the application's shutdown; PumpEvents then does
    // nothing.
    Application* app = nullptr;
    ScopedConnection render;
    ScopedConnection shutdown;
    bool leftHeld = false;
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 1;
    // The interval last set on the context; -1 matches neither 0 nor 1, so the next rendered frame
    // sets it.
    int swapInterval = -1;
};
WindowState& S() {
    static WindowState s;
    return s;
}

// SDL codes for arrows, shift and function keys lie far above 127, so each needs its own case. Any
// other key gives -1, which HandleEvent drops.
int KeyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_F1:
        return KeyCode::F1;
    default:
        break;
    }
    // Printable keys and the control keys below 128 share their ASCII code (letters lower case).
    return k > 0 && k < 128 ? static_cast<int>(k) : -1;
}

int FingerOf(SDL_FingerID id, bool add) {
    WindowState& s = S();
    if (auto it = s.fingers.find(id); it != s.fingers.end()) {
        return it->second;
    }
    if (!add) {
        return -1;
    }
    // Finger 0 is the mouse; touches count from 1, reusing the lowest free number.
    int n = 1;
    // A taken number restarts the scan, as the map is ordered by SDL's id and not by number. With
    // 1 and 3 in use, n goes from 1 to 2, the second scan finds no 2, and the finger gets 2.
    for (bool used = true; used;) {
        used = false;
        for (const auto& [key, value] : s.fingers) {
            if (value == n) {
                used = true;
                ++n;
                break;
            }
        }
    }
    s.fingers.emplace(id, n);
    return n;
}

void FocusAndQuit(Application& app) {
    app.SetFocus(false);
    Application::Quit();
}

void HandleWindowEvent(const SDL_WindowEvent& e, Application& app) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        app.SetFocus(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        app.SetFocus(true);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: {
        int w = 0, h = 0;
        GlContext::DrawableSize(w, h);
        // An empty drawable keeps the last size, so the screen never becomes 0 wide or high here.
        if (w > 0 && h > 0) {
            Screen::SetSize(w, h);
        }
        break;
    }
    case SDL_WINDOWEVENT_CLOSE:
        FocusAndQuit(app);
        break;
    default:
        break;
    }
}

void OnRender() {
    WindowState& s = S();
    if (!GlContext::isVisibleWindow()) {
        return;
    }
    const int wanted = Application::vSyncCount() > 0 ? 1 : 0;
    if (wanted != s.swapInterval) {
        s.swapInterval = wanted;
        GlContext::SetSwapInterval(wanted);
    }
    int w = 0, h = 0;
    GlContext::DrawableSize(w, h);
    if (Renderer* r = Renderer::Get(); r && w > 0 && h > 0) {
        r->RenderFrame(w, h, false);
        GlContext::Swap();
    }
    // Runs even when the frame was skipped for an empty drawable, so the resize that ends that
    // state still arrives.
    Window::PumpEvents();
}
} // namespace

void Window::HandleEvent(const SDL_Event& e, Application& app, int width, int height, float scale) {
    WindowState& s = S();
    // From window units, y down, to drawable pixels, y up: at scale 2 and height 1600, (100, 50)
    // becomes (200, 1500).
    auto pixel = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * scale, static_cast<float>(height) - static_cast<float>(y) * scale);
    };
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // Touches already arrive as fingers; SDL's mouse copies of them would count twice.
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            const Vector2 p = pixel(e.motion.x, e.motion.y);
            Input::FeedMouseMove(p);
            if (s.leftHeld) {
                Input::FeedTouchMove(0, p);
            }
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const Vector2 p = pixel(e.button.x, e.button.y);
        const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
        Input::FeedMouseMove(p);
        Input::FeedMouseButton(button, down);
        // The left button doubles as touch 0. Comparing with the held state drops a second press,
        // or a release whose press was not recorded, so touch downs and ups stay paired.
        if (button == 0 && down != s.leftHeld) {
            s.leftHeld = down;
            if (down) {
                Input::FeedTouchDown(0, p);
            } else {
                Input::FeedTouchUp(0, p);
            }
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives fingers as fractions of the window from the top left, so they need the
        // drawable size but no scale: y 0.25 of 1000 becomes 750.
        const Vector2 p{e.tfinger.x * static_cast<float>(width), (1 - e.tfinger.y) * static_cast<float>(height)};
        const int id = FingerOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        // A move or lift of a finger with no recorded press, such as one held across
        // ResetPointers, is ignored.
        if (id < 0) {
            break;
        }
        if (e.type == SDL_FINGERDOWN) {
            Input::FeedTouchDown(id, p);
        } else if (e.type == SDL_FINGERMOTION) {
            Input::FeedTouchMove(id, p);
        } else {
            Input::FeedTouchUp(id, p);
            // Frees the number for the next touch, so it has to follow the lookup and the touch
            // up.
            s.fingers.erase(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!e.key.repeat) {
            if (const int k = KeyOf(e.key.keysym.sym); k >= 0) {
                Input::FeedKey(k, e.type == SDL_KEYDOWN);
            }
        }
        break;
    case SDL_TEXTINPUT:
        Input::FeedText(e.text.text);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window, app);
        break;
    case SDL_QUIT:
        FocusAndQuit(app);
        break;
    default:
        break;
    }
}

void Window::PumpEvents() {
    WindowState& s = S();
    if (!s.app || !GlContext::window()) {
        return;
    }
    int w = 0, h = 0, pw = 0, ph = 0;
    GlContext::DrawableSize(w, h);
    SDL_GetWindowSize(GlContext::window(), &pw, &ph);
    // Drawable pixels per window unit, 2 for 2560 pixels across 1280 units. It differs from 1 on
    // high-density displays.
    const float scale = pw > 0 ? static_cast<float>(w) / static_cast<float>(pw) : 1.0f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e, *s.app, w, h, scale);
    }
}

bool Window::Open(Application& app, std::string& error, int width, int height) {
    if (!GlContext::CreateWindow("Digsite", width, height, error)) {
        return false;
    }
    if (!Renderer::Get()) {
        error = "no renderer on this GL context";
        // A failed Open leaves no context behind.
        GlContext::Destroy();
        return false;
    }
    WindowState& s = S();
    s.app = &app;
    ResetPointers();
    int w = 0, h = 0;
    GlContext::DrawableSize(w, h);
    Screen::SetSize(w, h);
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        Screen::SetDpi(dpi);
    }
    Screen::ResetSafeArea();
    Debug::Log("Window open: " + std::to_string(w) + "x" + std::to_string(h) + " (" +
               std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ")");
    s.render = Application::Phase(FramePhase::Render).Connect([] { OnRender(); });
    s.shutdown = Application::shutdown().Connect([] { S().app = nullptr; });
    return true;
}

bool Window::isOpen() { return GlContext::isVisibleWindow(); }

void Window::Close() {
    WindowState& s = S();
    // Disconnected first, so no render phase can reach the renderer or context released below.
    s.render = ScopedConnection();
    s.shutdown = ScopedConnection();
    s.app = nullptr;
    // GL objects can only be deleted while their context exists, so the renderer goes first.
    Renderer::Release();
    GlContext::Destroy();
}

void Window::ResetPointers() {
    WindowState& s = S();
    s.leftHeld = false;
    s.fingers.clear();
    s.swapInterval = -1;
}

} // namespace Engine::Render
