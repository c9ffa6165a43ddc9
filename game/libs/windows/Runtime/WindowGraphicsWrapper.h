#pragma once
// How a window controller gets its view: the view given at registration, or one made on first use.
#include <functional>
#include <string>

#include "engine/core/Logger.h"
#include "libs/windows/Runtime/Common/Held.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"

namespace App::Core::Windows::Runtime {

using GraphicsHandle = Common::Held<Common::IWindowGraphics>;

class IWindowGraphicsWrapper {
public:
    virtual ~IWindowGraphicsWrapper() = default;
    // The view, or none (also once a view that is a scene component has been destroyed).
    virtual GraphicsHandle Get() = 0;
};

class WindowGraphicsWrapper final : public IWindowGraphicsWrapper {
public:
    // Hides the view at once.
    explicit WindowGraphicsWrapper(GraphicsHandle graphics);
    GraphicsHandle Get() override { return m_WindowGraphics; }

private:
    GraphicsHandle m_WindowGraphics;
};

class LazyWindowGraphicsWrapper final : public IWindowGraphicsWrapper {
public:
    LazyWindowGraphicsWrapper(std::function<GraphicsHandle()> createWindowFunc, Engine::ILogger& logger,
                              std::string windowKey);
    // Makes the view the first time; a maker that gives none is logged and asked again next time.
    GraphicsHandle Get() override;

private:
    std::function<GraphicsHandle()> m_CreateWindowFunc;
    Engine::ILogger* m_Logger;
    std::string m_WindowKey;
    GraphicsHandle m_WindowGraphics;
};

} // namespace App::Core::Windows::Runtime
