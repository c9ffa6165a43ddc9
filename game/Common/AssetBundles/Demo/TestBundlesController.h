#pragma once
// The bundle demonstration scene's components: a controller with its own asset-bundle service, a
// progress slider, the requests of the scene's pictures and a strategy that unloads "star2".
#include <functional>
#include <memory>
#include <string>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "Common/AssetBundles/Unloading/AssetBundleUnloaderService.h"
#include "Common/Plugins/ICoroutineRunner.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {
class Slider;
class Image;
class Button;
} // namespace Engine::UI

namespace Common::AssetBundles {

class AssetBundleMainService;

class DownloadView : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    // Sets the slider's value and raises its value-changed event with it.
    void ChangeValue(float progress);

private:
    Engine::Ref<Engine::UI::Slider> m_ProgressSlider;
};

class TestBundlesController : public Engine::Component, public Common::Plugins::ICoroutineRunner {
    DIGSITE_REFLECTED;

public:
    TestBundlesController();
    ~TestBundlesController() override;

    void Awake() override;
    void OnDestroy() override;

    void AddBundleToLoad(const std::string& name, BundleCompleteCallback onComplete);
    void AddUnloadStrategy(const std::string& name, std::shared_ptr<IUnloadOperation> strategy);
    std::vector<std::string> UnloadBundlesByUsingStrategies();

    Engine::Coroutine StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(Engine::Coroutine handle) override;

    // Nothing sets it in the scene.
    std::function<void(float)> m_DownloadProgress;

private:
    void OnComplete(const AllBundleLoadingFromServerOnlyComplete& argument);
    void OnBundleProgress(const DownloadProgress& progress);

    std::unique_ptr<AssetBundleMainService> m_AssetBundleMainService;
    std::unique_ptr<AssetBundleUnloaderService> m_AssetBundleUnloaderService;
    Engine::Ref<DownloadView> m_DownloadView;
};

class RestBundleController : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    class UnloadStrategy : public IUnloadOperation {
    public:
        // Draws 0 from the range [0, 1): always true.
        UnloadStrategy();
        [[nodiscard]] bool Check() override { return m_Predicate; }

    private:
        bool m_Predicate = false;
    };

    void Start() override;
    void Init() {}
    // Requests "star1" and "star2" (the scene's "Download again" button).
    void DownloadAgain();
    void Unload();

private:
    Engine::Routine UnloadLater();
    void Request(const std::string& bundle,
                 std::vector<std::pair<std::string, Engine::Ref<Engine::UI::Image>>> sprites);

    Engine::Ref<Engine::UI::Image> m_Star1, m_Star2, m_Star3, m_Star4, m_Star5;
    Engine::Ref<Engine::UI::Image> m_Cover3, m_Cover4, m_Cover5;
    Engine::Ref<Engine::UI::Image> m_Coin1;
    Engine::Ref<TestBundlesController> m_TestBundlesController;
    Engine::Ref<Engine::UI::Button> m_DownloadAgainButton;
};

class StarController : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    void Start() override;

private:
    Engine::Ref<Engine::UI::Image> m_Star;
    Engine::Ref<Engine::UI::Image> m_Cover;
    std::string BundleName = "star1";
    std::string SpriteName1 = "1EventStar1";
    std::string SpriteName2 = "Cloth1";
    Engine::Ref<TestBundlesController> m_TestBundlesController;
};

} // namespace Common::AssetBundles
