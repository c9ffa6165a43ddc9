/*
 * Runs a demonstration scene in which components ask one controller for bundles by name and put
 * the sprites of the delivered bundles into images. The controller's Awake builds the download
 * service and the unloader that works on it; until then, requests and strategies handed to the
 * controller are dropped. A finished request comes back through a callback, which either shows the
 * sprites or logs the failure, while progress reports from all requests share one slider. Five
 * seconds after the scene's requests start, the registered unload strategies are run once.
 */
#include "Common/AssetBundles/Demo/TestBundlesController.h"

#include "Common/AssetBundles/AssetBundleMainService.h"
#include "engine/bundles/Bundle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

using Common::AssetBundles::DownloadView;
using Common::AssetBundles::RestBundleController;
using Common::AssetBundles::StarController;
using Common::AssetBundles::TestBundlesController;

DIGSITE_TYPE(DownloadView, "Common.AssetBundles.Demo.DownloadView")
    .Module("Common")
    .Field("m_ProgressSlider", &DownloadView::m_ProgressSlider);
DIGSITE_TYPE(TestBundlesController, "Common.AssetBundles.Demo.TestBundlesController")
    .Module("Common")
    .Implements<Common::Plugins::ICoroutineRunner>()
    .Field("m_DownloadView", &TestBundlesController::m_DownloadView);
DIGSITE_TYPE(RestBundleController, "Common.AssetBundles.Demo.RestBundleController")
    .Module("Common")
    .Field("m_Star1", &RestBundleController::m_Star1)
    .Field("m_Star2", &RestBundleController::m_Star2)
    .Field("m_Star3", &RestBundleController::m_Star3)
    .Field("m_Star4", &RestBundleController::m_Star4)
    .Field("m_Star5", &RestBundleController::m_Star5)
    .Field("m_Cover3", &RestBundleController::m_Cover3)
    .Field("m_Cover4", &RestBundleController::m_Cover4)
    .Field("m_Cover5", &RestBundleController::m_Cover5)
    .Field("m_Coin1", &RestBundleController::m_Coin1)
    .Field("m_TestBundlesController", &RestBundleController::m_TestBundlesController)
    .Field("m_DownloadAgainButton", &RestBundleController::m_DownloadAgainButton);
DIGSITE_TYPE(StarController, "Common.AssetBundles.Demo.StarController")
    .Module("Common")
    .Field("m_Star", &StarController::m_Star)
    .Field("m_Cover", &StarController::m_Cover)
    .Field("BundleName", &StarController::BundleName)
    .Field("SpriteName1", &StarController::SpriteName1)
    .Field("SpriteName2", &StarController::SpriteName2)
    .Field("m_TestBundlesController", &StarController::m_TestBundlesController);

namespace Common::AssetBundles {

namespace {
// Puts the bundle's sprite into the image, which the scene keeps clear until it has one.
void Show(const AssetBundle& bundle, const std::string& sprite, const Engine::Ref<Engine::UI::Image>& image) {
    auto* target = image.Get();
    if (!target) {
        return;
    }
    Engine::UI::SpritePtr loaded = bundle->LoadSprite(sprite);
    // The colour has to be chosen before the move below, because afterwards `loaded` is empty and
    // the test would pick the transparent colour. A sprite the bundle lacks leaves the image at
    // alpha 0 rather than as a plain white rectangle.
    target->SetColor(loaded ? Engine::Color::White() : Engine::Color(1, 1, 1, 0));
    target->SetSprite(std::move(loaded));
}
} // namespace

void DownloadView::ChangeValue(float progress) {
    if (auto* slider = m_ProgressSlider.Get()) {
        // Setting silently and then invoking by hand raises the event once per call, even when the
        // value has not changed. Listeners get `progress` exactly as it was passed in.
        slider->SetValueWithoutNotify(progress);
        slider->onValueChanged().Invoke(progress);
    }
}

TestBundlesController::TestBundlesController() = default;
// Defaulted here rather than in the header, where AssetBundleMainService is only declared and a
// unique_ptr could not delete it. Members go in reverse order of declaration, so the unloader is
// destroyed before the main service it points to.
TestBundlesController::~TestBundlesController() = default;

void TestBundlesController::Awake() {
    m_AssetBundleMainService = std::make_unique<AssetBundleMainService>(false, this, true);
    // The remove and the add use the same owner key, so this controller ends up with a single
    // completion handler.
    m_AssetBundleMainService->RemoveOnAllBundleLoadingFromServerOnlyComplete(this);
    m_AssetBundleMainService->AddOnAllBundleLoadingFromServerOnlyComplete(
        this, [this](const AllBundleLoadingFromServerOnlyComplete& argument) { OnComplete(argument); });
    // The unloader receives a plain pointer and does not own the main service, so the main service
    // must be created first.
    m_AssetBundleUnloaderService =
        std::make_unique<AssetBundleUnloaderService>(m_AssetBundleMainService.get());
}

void TestBundlesController::OnDestroy() {
    // The service is null if Awake never ran. Dispose does not clear the pointer; the object
    // itself lives until the controller's destructor.
    if (m_AssetBundleMainService) {
        m_AssetBundleMainService->Dispose();
    }
}

void TestBundlesController::OnComplete(const AllBundleLoadingFromServerOnlyComplete& argument) {
    // Both outcomes are written at error level, so an error line ending in "True" reports a
    // success.
    Engine::Debug::LogError(std::string("Completed! ") + (argument.Result() ? "True" : "False"));
}

// Nothing here looks at which bundle a report belongs to or adds reports up: with several
// downloads running, the slider shows the latest one.
void TestBundlesController::OnBundleProgress(const DownloadProgress& progress) {
    if (auto* view = m_DownloadView.Get()) {
        view->ChangeValue(progress.Progress);
    }
    if (m_DownloadProgress) {
        m_DownloadProgress(progress.Progress);
    }
}

void TestBundlesController::AddBundleToLoad(const std::string& name, BundleCompleteCallback onComplete) {
    // Without a service the request is dropped and `onComplete` is never called, so callers must
    // not wait for it.
    if (!m_AssetBundleMainService) {
        return;
    }
    m_AssetBundleMainService->AddBundleToDownload(
        name, std::move(onComplete),
        [this](const DownloadProgress& progress) { OnBundleProgress(progress); });
}

void TestBundlesController::AddUnloadStrategy(const std::string& name,
                                              std::shared_ptr<IUnloadOperation> strategy) {
    if (m_AssetBundleUnloaderService) {
        m_AssetBundleUnloaderService->AddUnloadStrategy(name, std::move(strategy));
    }
}

std::vector<std::string> TestBundlesController::UnloadBundlesByUsingStrategies() {
    // An empty list also stands for "no unloader yet"; a caller cannot tell that from a run that
    // returned no names.
    return m_AssetBundleUnloaderService ? m_AssetBundleUnloaderService->UnloadBundlesByUsingStrategies()
                                        : std::vector<std::string>{};
}

Engine::Coroutine TestBundlesController::StartCoroutine(Engine::Routine routine) {
    // The qualified name matters: a plain StartCoroutine would call this override again and
    // recurse without end. StopCoroutine below needs it for the same reason.
    return Component::StartCoroutine(std::move(routine));
}

void TestBundlesController::StopCoroutine(Engine::Coroutine handle) {
    Component::StopCoroutine(handle);
}

RestBundleController::UnloadStrategy::UnloadStrategy() {
    // Drawn once per strategy object, so Check gives the same answer for as long as the object
    // lives.
    m_Predicate = Engine::Random::Range(0, 1) == 0;
    Engine::Debug::Log(std::string("unload strategy set to ") + (m_Predicate ? "True" : "False"));
}

void RestBundleController::Start() {
    Request("star3", {{"1EventStar3", m_Star3}, {"Cloth3", m_Cover3}});
    Request("star4", {{"1EventStar4", m_Star4}, {"Cloth4", m_Cover4}});
    Request("star5", {{"1EventStar5", m_Star5}, {"Cloth5", m_Cover5}});
    Request("coin1", {{"Coin1", m_Coin1}});
    if (auto* controller = m_TestBundlesController.Get()) {
        // The strategy for "star2" is registered although this method does not request that
        // bundle; DownloadAgain does.
        controller->AddUnloadStrategy("star2", std::make_shared<UnloadStrategy>());
    }
    if (auto* button = m_DownloadAgainButton.Get()) {
        button->onClick().AddListener([this] { DownloadAgain(); });
    }
    StartCoroutine(UnloadLater());
}

void RestBundleController::Request(
    const std::string& bundle, std::vector<std::pair<std::string, Engine::Ref<Engine::UI::Image>>> sprites) {
    auto* controller = m_TestBundlesController.Get();
    if (!controller) {
        return;
    }
    // The callback may run after Request has returned, so it holds copies of the name and the
    // sprite list. It does not use `this`, and therefore does not depend on this component still
    // existing.
    controller->AddBundleToLoad(bundle, [bundle, sprites](const BundleComplete& complete) {
        // Both the flag and the bundle are checked, because Show dereferences the bundle. A
        // failure logs one line per bundle, not one per sprite.
        if (!complete.Result || !complete.Bundle) {
            Engine::Debug::LogError("Show no Internet window! " + bundle);
            return;
        }
        for (const auto& [sprite, image] : sprites) {
            Show(complete.Bundle, sprite, image);
        }
    });
}

void RestBundleController::DownloadAgain() {
    Request("star1", {{"1EventStar1", m_Star1}});
    Request("star2", {{"1EventStar2", m_Star2}});
}

Engine::Routine RestBundleController::UnloadLater() {
    // A single wait, not a loop, and it does not check whether the downloads have finished.
    co_await Engine::WaitForSeconds{5};
    Unload();
}

void RestBundleController::Unload() {
    Engine::Debug::Log("UnloadBundlesByUsingStrategies");
    if (auto* controller = m_TestBundlesController.Get()) {
        controller->UnloadBundlesByUsingStrategies();
    }
}

void StarController::Start() {
    auto* controller = m_TestBundlesController.Get();
    if (!controller) {
        return;
    }
    controller->AddBundleToLoad(
        BundleName, [this, alive = Engine::Ref<StarController>(this)](const BundleComplete& complete) {
            // This callback reads the component's own members, unlike the one in Request, so the
            // reference must be tested before anything else is touched, including BundleName in
            // the error line.
            if (!alive.Get()) {
                return;
            }
            if (!complete.Result || !complete.Bundle) {
                Engine::Debug::LogError("Show no Internet window! " + BundleName);
                return;
            }
            Show(complete.Bundle, SpriteName1, m_Star);
            Show(complete.Bundle, SpriteName2, m_Cover);
        });
}

} // namespace Common::AssetBundles
