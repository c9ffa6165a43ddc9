/*
 * Connects fields marked FastWindow to the facades that make their windows. PreInit claims a
 * field, finds the popup canvas and returns a facade whose template load is already queued;
 * CreateInto later uses the same marker to create the view and write it into the field. The holder
 * gathers the services so that the start-up proxy can offer each field to them in turn.
 */
#include "App/Core/Investment/WindowService/FastWindowFacadeService.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/FastWindowFacade.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/core/Logger.h"
#include "engine/reflect/Type.h"
#include "libs/windows/Runtime/IWindowsManager.h"

DIGSITE_TYPE(App::Core::Investment::WindowService::IWindowFacadeService,
             "App.Core.Investment.WindowService.IWindowFacadeService");

DIGSITE_TYPE(App::Core::Investment::WindowService::FastWindowFacadeService,
             "App.Core.Investment.WindowService.FastWindowFacadeService")
    .Implements<App::Core::Investment::WindowService::IWindowFacadeService>()
    .Marker(Tessel::Controller())
    .Field("m_WindowsManager", &App::Core::Investment::WindowService::FastWindowFacadeService::m_WindowsManager,
           Tessel::Inject{})
    .Field("m_AssetLoader", &App::Core::Investment::WindowService::FastWindowFacadeService::m_AssetLoader,
           Tessel::Inject{});

// The injected vector is typed by the interface, so a further kind of window field can be
// supported by registering another IWindowFacadeService, with no change to the proxy.
DIGSITE_TYPE(App::Core::Investment::WindowService::WindowFacadeServiceHolder,
             "App.Core.Investment.WindowService.WindowFacadeServiceHolder")
    .Marker(Tessel::Controller())
    .Field("m_WindowFacadeServices",
           &App::Core::Investment::WindowService::WindowFacadeServiceHolder::m_WindowFacadeServices,
           Tessel::Inject{});

namespace App::Core::Investment::WindowService {

bool FastWindowFacadeService::PreInit(const Engine::Reflect::FieldInfo& field, std::string& key,
                                      std::shared_ptr<IWindowFacade>& facade) {
    // The marker alone decides the claim: the field's name and type are not looked at here.
    const auto* marker = field.GetMarker<FastWindow>();
    if (!marker) {
        // Both outputs are emptied on refusal, so a caller that reuses its variables cannot take
        // an earlier field's key or facade for this one's.
        key.clear();
        facade.reset();
        return false;
    }
    App::Core::Windows::Runtime::Common::Held<App::Core::Canvases::ICanvasProvider> canvas;
    // The canvas is optional. An exception from the lookup is logged and leaves the handle empty,
    // and the field is still claimed.
    try {
        if (auto* context = Tessel::ApplicationContext::GetContext()) {
            auto* popup = context->GetBean<App::Core::Canvases::External::PopupCanvas>();
            canvas = App::Core::Windows::Runtime::Common::Held<App::Core::Canvases::ICanvasProvider>(popup);
        }
    } catch (const Tessel::TesselException& e) {
        // A scene without a popup canvas: the window is made at the scene's top level.
        Engine::DefaultLogger().LogError(e.what());
    }
    auto made = std::make_shared<FastWindowFacade>(marker->Key(), m_WindowsManager, m_AssetLoader, canvas);
    // Queued now because the facade instantiates the template synchronously later, when the
    // controller initialises.
    made->Preload();
    key = marker->Key();
    facade = std::move(made);
    return true;
}

void FastWindowFacadeService::CreateInto(const Engine::Reflect::FieldInfo& field, IWindowFacade& facade,
                                         void* address) {
    // The marker remembers the field's view type, since the address arrives as a bare void
    // pointer; it must therefore belong to this very field.
    if (const auto* marker = field.GetMarker<FastWindow>()) {
        marker->CreateInto(facade, address);
    }
}

} // namespace App::Core::Investment::WindowService
