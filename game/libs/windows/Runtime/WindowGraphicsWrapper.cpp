/*
 * Hands a controller its window's view: either one given up front and hidden straight away, or one
 * made on the first Get and then kept.
 */
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"

namespace App::Core::Windows::Runtime {

WindowGraphicsWrapper::WindowGraphicsWrapper(GraphicsHandle graphics)
    : m_WindowGraphics(std::move(graphics)) {
    if (Common::IWindowGraphics* g = m_WindowGraphics.Get()) {
        g->SetActive(false);
    }
}

LazyWindowGraphicsWrapper::LazyWindowGraphicsWrapper(std::function<GraphicsHandle()> createWindowFunc,
                                                     Engine::ILogger& logger, std::string windowKey)
    : m_CreateWindowFunc(std::move(createWindowFunc)), m_Logger(&logger), m_WindowKey(std::move(windowKey)) {}

GraphicsHandle LazyWindowGraphicsWrapper::Get() {
    if (!m_WindowGraphics.Raw()) {
        // An empty maker takes the same logged path as one that gives no view, since calling an
        // empty std::function would throw.
        GraphicsHandle made = m_CreateWindowFunc ? m_CreateWindowFunc() : GraphicsHandle();
        if (!made.Get()) {
            m_Logger->LogError("Lazy initialization for window '" + m_WindowKey +
                               "' failed! Can't create window graphics for window!");
        } else {
            m_WindowGraphics = std::move(made);
        }
    }
    return m_WindowGraphics;
}

} // namespace App::Core::Windows::Runtime
