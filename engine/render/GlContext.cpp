/*
 * Owns the process's one SDL window and its OpenGL context, held in a single shared State.
 * CreateWindow replaces whatever exists with a visible window, while EnsureOffscreen keeps an
 * existing context and otherwise makes a hidden one. Both go through Create, which loads the GL
 * functions and undoes its own steps on failure. Destroy returns the state to having no window,
 * though a remembered offscreen failure stays.
 */
#include "engine/render/GlContext.h"

#include <cstdlib>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace Engine::Render {

namespace {
struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool visible = false;
    bool failed = false;
    std::string failure;
};
State& S() {
    static State s;
    return s;
}

bool LoadGl(std::string& error) {
    // A core profile has no single extension string for GLEW to search, so it is told to look up
    // the entry points regardless.
    glewExperimental = GL_TRUE;
    const GLenum r = glewInit();
    // A GLX-built loader reports a missing X display on an EGL context after it has loaded every core
    // entry point, so only a missing function counts as a failure.
    if (r != GLEW_OK && r != 4 /* GLEW_ERROR_NO_GLX_DISPLAY */) {
        error = std::string("GL loader: ") + reinterpret_cast<const char*>(glewGetErrorString(r));
        return false;
    }
    // A loader can succeed on a context that lacks functions, so three that the renderer depends
    // on are checked directly.
    if (!glGenVertexArrays || !glCreateShader || !glGenFramebuffers) {
        error = "GL 3.3 entry points missing";
        return false;
    }
    return true;
}

bool Create(const std::string& title, int width, int height, Uint32 flags, std::string& error) {
    State& s = S();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it makes the window and the context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                flags | SDL_WINDOW_OPENGL);
    if (!s.window) {
        error = std::string("SDL window: ") + SDL_GetError();
        // Destroy() quits the subsystem just when there is a window, so this path must balance the
        // init itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        error = std::string("GL 3.3 context: ") + SDL_GetError();
    } else if (LoadGl(error)) {
        return true;
    }
    // Reached when the context or the loader failed; error is already set, and the window goes
    // too.
    GlContext::Destroy();
    return false;
}
} // namespace

bool GlContext::CreateWindow(const std::string& title, int width, int height, std::string& error) {
    if (S().window) {
        Destroy();
    }
    const bool ok = Create(title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, error);
    S().visible = ok;
    return ok;
}

bool GlContext::EnsureOffscreen(std::string& error) {
    State& s = S();
    if (s.context) {
        return true;
    }
    // The first failure is kept and repeated, so callers that ask again don't start SDL each time.
    if (s.failed) {
        error = s.failure;
        return false;
    }
    // Headless means no display: the offscreen driver unless the caller picked one.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // The window's size doesn't matter: offscreen frames go to the renderer's own framebuffer.
    if (!Create("Digsite", 16, 16, SDL_WINDOW_HIDDEN, error)) {
        s.failed = true;
        s.failure = error;
        return false;
    }
    Debug::Log(std::string("Offscreen renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

bool GlContext::HasContext() { return S().context != nullptr; }
SDL_Window* GlContext::window() { return S().window; }
bool GlContext::isVisibleWindow() { return S().visible && S().window; }

void GlContext::DrawableSize(int& width, int& height) {
    width = height = 0;
    if (S().window) {
        SDL_GL_GetDrawableSize(S().window, &width, &height);
    }
}

void GlContext::SetSwapInterval(int interval) {
    // A driver may refuse an interval, such as -1 for adaptive sync; swapping without waiting is
    // the fallback. A refused 0 isn't tried again.
    if (S().context && SDL_GL_SetSwapInterval(interval) != 0 && interval != 0) {
        SDL_GL_SetSwapInterval(0);
    }
}

void GlContext::Swap() {
    if (S().window && S().visible) {
        SDL_GL_SwapWindow(S().window);
    }
}

void GlContext::Destroy() {
    State& s = S();
    // The context goes before the window it was made for, and the subsystem is quit once per
    // window to match Create.
    if (s.context) {
        SDL_GL_DeleteContext(s.context);
    }
    if (s.window) {
        SDL_DestroyWindow(s.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    s.context = nullptr;
    s.window = nullptr;
    s.visible = false;
}

} // namespace Engine::Render
