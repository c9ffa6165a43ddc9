// The core scene's HUD on a frame where nothing changes (the whole frame of a scene holding the canvases
// and the HUD from the shipped templates), and opening a window the declarative way: template instantiate,
// register and open.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Investment/WindowService/FastWindowFacade.h"
#include "App/Core/UI/MainWindowController.h"
#include "App/Core/Windows/MainConfigurator.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "HeadlessApp.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/World.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"
#include "libs/windows/Runtime/IWindowsManager.h"

namespace {

// Scene finds MainCanvas, PopupCanvas and Hud by these names, so a rename must be made in both
// places. The Hud object is present in both frame benchmarks, and without the HUD its controller
// is simply never wired or initialised.
constexpr const char* kCanvases = R"({"objects":[
  {"name":"MainCanvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"},
     {"type":"App.Core.Canvases.External.MainCanvas"}],"children":[
     {"name":"SafeArea","components":[{"type":"Engine.UI.RectTransform"},{"type":"App.Core.UI.Utility.SafeArea.External.SafeAreaGraphic"}]},
     {"name":"UnsafeOverlayArea","components":[{"type":"Engine.UI.RectTransform"},{"type":"App.Core.Canvases.UnsafeOverlayArea"}]}]},
  {"name":"PopupCanvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"},
     {"type":"App.Core.Canvases.External.PopupCanvas"}],"children":[
     {"name":"SafeArea","components":[{"type":"Engine.UI.RectTransform"},{"type":"App.Core.UI.Utility.SafeArea.External.SafeAreaGraphic"}]}]},
  {"name":"Hud","components":[{"type":"Core.UI.MainWindowController"}]}]})";

struct Scene {
    // Members are destroyed in reverse order, so the bus outlives the app and the HUD controller
    // in it, which keeps a pointer to the bus.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    // The loader takes ownership of both strategies.
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    explicit Scene(bool withHud) {
        bus.Init();
        app.AddContent(
            "Templates/Bench/Window.json",
            R"({"name":"Window","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.CanvasGroup"},
                         {"type":"Engine.UI.Image"},{"type":"App.Core.Windows.Runtime.Components.SimpleWindowGraphics"}],
                         "children":[{"name":"CloseButton","components":[{"type":"Engine.UI.RectTransform"},
                         {"type":"Engine.UI.Image"},{"type":"Engine.UI.Button"}]}]})");
        // The catalogue is a single instance shared by the scenes that the benchmarks make one
        // after another. Resetting it first leaves just the entry added next, which maps the
        // window's key to the template stored above.
        Engine::Assets::ContentCatalogue::Instance().Reset();
        Engine::Assets::ContentCatalogue::Instance().Add("UI/Bench/Window", "Templates/Bench/Window.json",
                                                         Engine::Assets::AssetKind::Template);
        app.LoadScene("Core", kCanvases);
        app.Frames(1);
        if (withHud) {
            // The controller's dependencies are set by hand, and all of them before Init.
            auto* hud = app.Find("Hud")->GetComponent<Core::UI::MainWindowController>();
            hud->m_EventManager = &bus;
            hud->m_MainCanvas =
                app.Find("MainCanvas")->GetComponent<App::Core::Canvases::External::MainCanvas>();
            hud->m_AssetLoaderController = &loader;
            hud->Init();
        }
        // Both variants run these frames before measuring, so work left over from loading or from
        // Init doesn't count as the cost of a steady frame.
        app.Frames(10);
    }
};

void BM_FrameWithoutHud(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) {
        scene.app.Frames(1);
    }
}
BENCHMARK(BM_FrameWithoutHud)->Unit(benchmark::kMicrosecond);

// Compare with the frame without the HUD: the difference is what the HUD costs.
void BM_FrameWithUnchangedHud(benchmark::State& state) {
    Scene scene(true);
    // The setup differs from the benchmark above only in the HUD. Nothing in the loop triggers the
    // bus or touches the controller.
    for (auto _ : state) {
        scene.app.Frames(1);
    }
}
BENCHMARK(BM_FrameWithUnchangedHud)->Unit(benchmark::kMicrosecond);

void BM_OpenDeclaredWindow(benchmark::State& state) {
    // Without the HUD, so only the window's own work is on top of the scene.
    Scene scene(false);
    Core::MainConfigurator configurator;
    auto manager = configurator.GetWindowsManager();
    auto* popup = scene.app.Find("PopupCanvas")->GetComponent<App::Core::Canvases::External::PopupCanvas>();
    // The facade gets raw pointers to the manager and the loader. Both are declared earlier and so
    // outlive it. The key must be the one in the catalogue, and the same one is used to open,
    // close and unregister the window.
    App::Core::Investment::WindowService::FastWindowFacade facade(
        "UI/Bench/Window", manager.get(), &scene.loader,
        App::Core::Windows::Runtime::Common::Held<App::Core::Canvases::ICanvasProvider>(popup));
    // Done before the loop, so the first iteration doesn't pay for loading the template.
    facade.Preload();
    for (auto _ : state) {
        // The timed part is this call and the Open after it. The key can be registered again in
        // each iteration because the previous one is unregistered below.
        auto* view = facade.CreateWindow<App::Core::Windows::Runtime::Components::SimpleWindowGraphics>();
        benchmark::DoNotOptimize(manager->Open("UI/Bench/Window"));
        state.PauseTiming();
        // Let the opening run out, then take the window away again, outside the measured part.
        scene.app.Frames(25);
        (void)manager->Close("UI/Bench/Window");
        // Gives the closing time to run before the window is unregistered.
        scene.app.Frames(15);
        (void)manager->Unregister("UI/Bench/Window");
        // The object goes after the manager has unregistered it, and at once, so windows don't
        // pile up under the canvas from one iteration to the next. If no view was created there is
        // nothing to destroy.
        if (view) {
            Engine::DestroyImmediate(&view->gameObject());
        }
        state.ResumeTiming();
    }
}
// The count is fixed because each iteration also runs 25 + 15 = 40 frames with the timer paused,
// 8,000 in all. Left to choose by measured time, the library could repeat that far more often.
BENCHMARK(BM_OpenDeclaredWindow)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
