/*
 * Turns a field marked with SuperWindow into a window loaded by key. PreInit builds a facade and
 * requests its template early; CreateInto later lets the marker use that facade. CreateWindowWith
 * then instantiates the template, picks the graphics from it and registers the window under the
 * same key.
 */
#include "App/Core/WindowExample/SuperWindow.h"

#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "App/Core/WindowExample/ExampleAnimations.h"
#include "App/Core/Windows/Examples/Runtime/Animations/MoveAndFadeWindowAnimation.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "engine/core/Logger.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"

namespace App::Core::Investment::WindowService::Example {

namespace W = App::Core::Windows::Runtime;
namespace A = App::Core::Windows::Examples::Runtime::Animations;

// The evaluator is built from the member, because the parameter has already been moved from.
// m_WindowKey must thus be declared before it in the class.
SuperWindowFacade::SuperWindowFacade(std::string windowKey, W::IWindowsManager* windowsManager,
                                     ResourceManager::AssetLoader* assetLoader,
                                     W::Common::Held<App::Core::Canvases::ICanvasProvider> mainCanvas)
    : m_WindowKey(std::move(windowKey)), m_WindowKeyEvaluator(m_WindowKey), m_WindowsManager(windowsManager),
      m_AssetLoader(assetLoader), m_Canvas(std::move(mainCanvas)) {}

void SuperWindowFacade::Preload() {
    if (m_AssetLoader) {
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TemplateAsset>(m_WindowKeyEvaluator);
    }
}

void SuperWindowFacade::CreateWindowWith(
    const std::function<W::Common::IWindowGraphics*(Engine::Object&)>& pick) {
    // Stays null when the canvas, its safe area or that area's component is missing; instantiation
    // then goes ahead with a null parent.
    Engine::Transform* parent = nullptr;
    if (auto* canvas = m_Canvas.Get(); canvas && canvas->SafeArea() && canvas->SafeArea()->Self()) {
        parent = &canvas->SafeArea()->Self()->gameObject().transform();
    }
    Engine::Object* root = m_AssetLoader
                               ? m_AssetLoader->InstantiateSync<Engine::Object>(m_WindowKeyEvaluator, parent)
                               : nullptr;
    // The caller decides which component serves as the graphics. A null root skips pick, which
    // takes a reference.
    W::Common::IWindowGraphics* view = root ? pick(*root) : nullptr;
    if (!view || !m_WindowsManager) {
        // Reached for a null loader, a failed instantiation, a null pick or a missing manager
        // alike.
        Engine::DefaultLogger().LogError("please add " + m_WindowKey + " to addressables");
        return;
    }
    auto open = std::make_shared<A::MoveAndFadeWindowAnimationConfig>();
    open->Distance = 400;
    open->Direction = Engine::Vector2(-1, 0);
    open->Duration = 1.3f;
    (void)m_WindowsManager->Unregister(m_WindowKey);
    // The old registration was dropped just before, with its result ignored, so a first call and a
    // repeated one take the same path.
    m_WindowsManager->Declare(m_WindowKey)
        ->WithOpenAnimation(std::make_shared<A::MoveAndFadeWindowAnimation>(open))
        .WithCloseAnimation(std::make_shared<A::FadeWindowAnimation>(1.3f, Engine::Ease::Linear, 1, 0))
        .Submit(W::GraphicsHandle(view));
}

// Returns true for a marked field. Otherwise both outputs are emptied, so no stale key or facade
// remains.
bool SuperWindowFacadeService::PreInit(const Engine::Reflect::FieldInfo& field, std::string& key,
                                       std::shared_ptr<IWindowFacade>& facade) {
    const auto* marker = field.GetMarker<SuperWindow>();
    if (!marker) {
        key.clear();
        facade.reset();
        return false;
    }
    auto made =
        std::make_shared<SuperWindowFacade>(marker->Key(), m_WindowsManager, m_AssetLoader, m_MainCanvas);
    made->Preload();
    key = marker->Key();
    facade = std::move(made);
    return true;
}

// An unmarked field is left untouched.
void SuperWindowFacadeService::CreateInto(const Engine::Reflect::FieldInfo& field, IWindowFacade& facade,
                                          void* address) {
    if (const auto* marker = field.GetMarker<SuperWindow>()) {
        marker->CreateInto(facade, address);
    }
}

} // namespace App::Core::Investment::WindowService::Example
