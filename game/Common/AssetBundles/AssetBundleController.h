#pragma once
// The game's owner of the asset-bundle service: made in the start scene's resource stage and kept across
// scenes. It requests bundles by name, records each loaded bundle under its own name, announces it with
// BundleDownloadSignal, and reads texts and sprites from a bundle's content folder.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "Common/CommonUtils/Result.h"
#include "Common/Plugins/ICoroutineRunner.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Common::AssetBundles {

class AssetBundleMainService;
class AssetBundleUnloaderService;
class IUnloadOperation;

// The payload: the loaded bundle's name.
struct BundleDownloadSignal {};

class AssetBundleController : public Engine::Component,
                              public Korvex::IControlEntity,
                              public Common::Plugins::ICoroutineRunner {
public:
    static constexpr const char* DefaultAssetsFolder =
        "assets/editor default resources/assetbundles/content/";

    AssetBundleController();
    ~AssetBundleController() override;

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;
    // Keeps the object across scenes and makes the service and its unloader.
    void Init();

    void AddBundleToLoad(const std::string& name);
    void AddBundleToLoad(const std::string& name, BundleCompleteCallback onComplete);
    void AddBundleToLoadWithoutProgress(const std::string& name, BundleCompleteCallback onComplete);
    [[nodiscard]] Common::Utils::Result<AssetBundle> GetBundle(const std::string& bundleName) const;
    [[nodiscard]] bool IsRequiredBundlesLoaded() const { return m_RequiredBundles.empty(); }
    void AddUnloadStrategy(const std::string& bundleName, std::shared_ptr<IUnloadOperation> operation);
    void UnloadBundlesByUsingStrategies();

    // The text at DefaultAssetsFolder/roomName/jsonName; the empty string (after two error lines) when
    // the bundle has none.
    [[nodiscard]] std::string LoadJsonTextFromBundle(const AssetBundle& bundle, const std::string& roomName,
                                                     const std::string& jsonName);
    // A present result holding the sprite, none when the bundle lacks it; an empty result when there is
    // no bundle.
    [[nodiscard]] Common::Utils::Result<Engine::UI::SpritePtr>
    LoadSpriteFromBundle(const AssetBundle& bundle, const std::string& roomName,
                         const std::string& spriteName);

    void OnBundleLoadComplete(const BundleComplete& complete);
    void OnCurrentBundleComplete(const BundleComplete& complete);

    Engine::Coroutine StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(Engine::Coroutine handle) override;
    void OnDestroy() override;

    // The container injects it.
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void OnAllBundleLoadingFromServerOnlyComplete(const AllBundleLoadingFromServerOnlyComplete& argument);
    void OnBundleProgress(const DownloadProgress&) {}

    std::unique_ptr<AssetBundleMainService> m_AssetBundleMainService;
    std::unique_ptr<AssetBundleUnloaderService> m_AssetBundleUnloaderService;
    std::map<std::string, AssetBundle> m_AssetBundles;
    std::set<std::string> m_RequiredBundles;
};

} // namespace Common::AssetBundles
