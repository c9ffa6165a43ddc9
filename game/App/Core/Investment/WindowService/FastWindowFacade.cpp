/*
 * Turns a window key into a live, registered window in two steps. Preload queues the template
 * early; CreateWindowWith later instantiates it synchronously, lets the caller's pick function
 * find the view on the root, and submits that view to the window manager. The same key names the
 * asset, the registration and the log messages.
 */
#include "App/Core/Investment/WindowService/FastWindowFacade.h"

#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "engine/core/Logger.h"
#include "engine/ui/RectTransform.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"

namespace App::Core::Investment::WindowService {

namespace W = App::Core::Windows::Runtime;

// The evaluator is built from the member, not from the moved-from parameter, so m_WindowKey must
// stay declared before it in the class.
FastWindowFacade::FastWindowFacade(std::string windowKey, W::IWindowsManager* windowsManager,
                                   ResourceManager::AssetLoader* assetLoader,
                                   W::Common::Held<App::Core::Canvases::ICanvasProvider> canvas)
    : m_WindowKey(std::move(windowKey)), m_WindowKeyEvaluator(m_WindowKey), m_AssetLoader(assetLoader),
      m_Canvas(std::move(canvas)), m_WindowsManager(windowsManager) {}

void FastWindowFacade::Preload() {
    if (m_AssetLoader) {
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TemplateAsset>(m_WindowKeyEvaluator);
    }
}

void FastWindowFacade::CreateWindowWith(const std::function<W::Common::IWindowGraphics*(Engine::Object&)>& pick) {
    // Stays null when there is no canvas or no safe area, and the template is then instantiated
    // without a parent.
    Engine::Transform* parent = nullptr;
    if (App::Core::Canvases::ICanvasProvider* canvas = m_Canvas.Get()) {
        if (auto* safeArea = canvas->SafeArea(); safeArea && safeArea->Self()) {
            parent = &safeArea->Self()->gameObject().transform();
        }
    }
    Engine::Object* root =
        m_AssetLoader ? m_AssetLoader->InstantiateSync<Engine::Object>(m_WindowKeyEvaluator, parent) : nullptr;
    W::Common::IWindowGraphics* view = root ? pick(*root) : nullptr;
    if (!view) {
        // A root can only have come from the loader, so m_AssetLoader needs no second null check
        // here.
        if (root) {
            // A template without the field's view is as good as none: drop the clone.
            m_AssetLoader->UnloadInstance(m_WindowKeyEvaluator, Engine::Ref<Engine::Object>(root));
        }
        Engine::DefaultLogger().LogError("please add " + m_WindowKey + " to addressables");
        return;
    }
    if (!m_WindowsManager) {
        Engine::DefaultLogger().LogError("[FastWindowFacade] no window manager to register " + m_WindowKey);
        return;
    }
    (void)m_WindowsManager->Unregister(m_WindowKey);
    // The key was freed just above, so a window left by an earlier scene does not stand in the way
    // of this declaration.
    auto builder = m_WindowsManager->Declare(m_WindowKey);
    builder->SetPopIsAllowed(true);
    builder->InCanvas(m_Canvas);
    m_WindowWrapper = builder->Submit(W::GraphicsHandle(view));
}

} // namespace App::Core::Investment::WindowService
