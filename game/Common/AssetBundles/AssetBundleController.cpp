/*
 * Fronts the asset-bundle services for the game: it makes them when its stage runs, forwards
 * requests and unload strategies, and keeps loaded bundles by name. A request made without a
 * callback ends in OnBundleLoadComplete, which stores the bundle for GetBundle and signals its
 * name through the event manager. A request with its own callback leaves the outcome to that
 * callback. Init has to run before requests and strategies are passed in, since without the
 * services they are dropped. OnDestroy unloads what the map holds and disposes the main service.
 */
#include "Common/AssetBundles/AssetBundleController.h"

#include "Common/AssetBundles/AssetBundleMainService.h"
#include "Common/AssetBundles/Unloading/AssetBundleUnloaderService.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/bundles/Bundle.h"
#include "engine/core/Automation.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Common::AssetBundles::AssetBundleController;

DIGSITE_TYPE(AssetBundleController, "Common.AssetBundles.AssetBundleController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Implements<Common::Plugins::ICoroutineRunner>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage("StartResourcesLoadPhase", 0))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_EventManager", &AssetBundleController::m_EventManager, Tessel::Inject{});

namespace Common::AssetBundles {

namespace {
// `bundle-request NAME`: the game's controller requests the bundle, as a feature would.
const bool g_BundleRequestCommand = [] {
    // Registered while static objects are initialised, when no controller need exist yet, so the
    // handler looks for the controller at each run and fails with a message when there is none.
    Engine::Automation::Register("bundle-request", "bundle-request NAME",
                                 [](const std::vector<std::string>& args, Engine::ScriptRunner&) {
                                     if (args.size() != 1) {
                                         return Engine::CommandResult::UsageOf("bundle-request");
                                     }
                                     auto* controller = Engine::FindObjectOfType<AssetBundleController>();
                                     if (!controller) {
                                         return Engine::CommandResult::Fail(
                                             "no asset-bundle controller is loaded");
                                     }
                                     controller->AddBundleToLoad(args[0]);
                                     return Engine::CommandResult::Ok();
                                 });
    return true;
}();
} // namespace

// Defined here because unique_ptr members need the complete service types to destroy them, and the
// includes above give them.
AssetBundleController::AssetBundleController() = default;
AssetBundleController::~AssetBundleController() = default;

Korvex::OperationStatus AssetBundleController::PreInit() {
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus AssetBundleController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus AssetBundleController::PostInit() {
    return Korvex::OperationStatus::Success();
}

void AssetBundleController::Init() {
    // Keeps the object, and with it the bundle map and the services, when another scene is loaded.
    Engine::DontDestroyOnLoad(&gameObject());
    m_AssetBundleMainService = std::make_unique<AssetBundleMainService>(false, this, true);
    m_AssetBundleMainService->AddListenerToAllBundleLoadingFromServerOnlyComplete(
        this, [this](const AllBundleLoadingFromServerOnlyComplete& argument) {
            OnAllBundleLoadingFromServerOnlyComplete(argument);
        });
    // Made second because it takes a plain pointer to the main service, which therefore has to
    // exist first.
    m_AssetBundleUnloaderService =
        std::make_unique<AssetBundleUnloaderService>(m_AssetBundleMainService.get());
}

void AssetBundleController::OnAllBundleLoadingFromServerOnlyComplete(
    const AllBundleLoadingFromServerOnlyComplete& argument) {
    Engine::Debug::Log(std::string("Completed! ") + (argument.Result() ? "True" : "False"));
}

void AssetBundleController::AddBundleToLoad(const std::string& name) {
    // The default callback stores the bundle in m_AssetBundles. A caller that passes its own gets
    // the bundle there instead, and GetBundle does not learn of it from this request.
    AddBundleToLoad(name, [this](const BundleComplete& complete) { OnBundleLoadComplete(complete); });
}

void AssetBundleController::AddBundleToLoad(const std::string& name, BundleCompleteCallback onComplete) {
    // Before Init the request is dropped, not kept for later: onComplete is not called, so a
    // caller waiting on it has to ask again.
    if (!m_AssetBundleMainService) {
        Engine::Debug::LogError("[AssetBundleController] the service is not made yet; bundle " +
                                Engine::Files::Printable(name) + " is not requested");
        return;
    }
    m_AssetBundleMainService->AddBundleToDownload(
        name, std::move(onComplete),
        [this](const DownloadProgress& progress) { OnBundleProgress(progress); });
}

void AssetBundleController::AddBundleToLoadWithoutProgress(const std::string& name,
                                                           BundleCompleteCallback onComplete) {
    // Drops the request too before Init, but without an error line. The null progress callback is
    // what sets this apart from AddBundleToLoad.
    if (m_AssetBundleMainService) {
        m_AssetBundleMainService->AddBundleToDownload(name, std::move(onComplete), nullptr);
    }
}

Common::Utils::Result<AssetBundle> AssetBundleController::GetBundle(const std::string& bundleName) const {
    const auto it = m_AssetBundles.find(bundleName);
    // A name that is not in the map gives a default-made result, so an unknown bundle and one
    // still loading look the same.
    return it == m_AssetBundles.end() ? Common::Utils::Result<AssetBundle>()
                                      : Common::Utils::Result<AssetBundle>::Success(it->second);
}

void AssetBundleController::AddUnloadStrategy(const std::string& bundleName,
                                              std::shared_ptr<IUnloadOperation> operation) {
    if (m_AssetBundleUnloaderService) {
        m_AssetBundleUnloaderService->AddUnloadStrategy(bundleName, std::move(operation));
    }
}

void AssetBundleController::UnloadBundlesByUsingStrategies() {
    if (m_AssetBundleUnloaderService) {
        m_AssetBundleUnloaderService->UnloadBundlesByUsingStrategies();
    }
}

void AssetBundleController::OnBundleLoadComplete(const BundleComplete& complete) {
    // Both are checked, so a null bundle is not stored; OnDestroy relies on that when it calls
    // Unload on each entry.
    if (complete.Result && complete.Bundle) {
        const std::string name = complete.Bundle->name();
        // Stored under the bundle's own name, not the requested one; a later bundle of that name
        // takes the entry over.
        m_AssetBundles[name] = complete.Bundle;
        Engine::Debug::Log("Complete load bundle " + name + ".");
        if (m_EventManager) {
            m_EventManager->TriggerEvent<BundleDownloadSignal, std::string>(name);
        }
        return;
    }
    // A failed bundle stays required: it has not been loaded.
    if (complete.BundleName.empty()) {
        Engine::Debug::LogError("bundle with null name failed");
    }
    Engine::Debug::LogError("Show no Internet window!");
}

void AssetBundleController::OnCurrentBundleComplete(const BundleComplete& complete) {
    // erase returns 0 for a name that was not required. That is just logged, and the completion is
    // then handled like any other.
    if (m_RequiredBundles.erase(complete.BundleName) == 0) {
        Engine::Debug::Log("bundle with name " + complete.BundleName +
                           " was loaded but not required, so we may be still in waiting");
    }
    OnBundleLoadComplete(complete);
}

std::string AssetBundleController::LoadJsonTextFromBundle(const AssetBundle& bundle,
                                                          const std::string& roomName,
                                                          const std::string& jsonName) {
    const std::string path = std::string(DefaultAssetsFolder) + roomName + "/" + jsonName;
    std::optional<std::string> text;
    // The load happens inside the second condition, so it is tried just when there is a bundle.
    // Each failure writes its own line and then the common one below, and the caller gets an empty
    // string, the same as for an empty text.
    if (!bundle) {
        Engine::Debug::LogError("NullReferenceException: no bundle to load " +
                                Engine::Files::Printable(path) + " from");
    } else if (!(text = bundle->LoadText(path))) {
        Engine::Debug::LogError("the bundle " + bundle->name() + " has no text " +
                                Engine::Files::Printable(path));
    }
    if (!text) {
        Engine::Debug::LogError(
            "[AssetBundleController] In method LoadJsonTextFromBundle, cant load json from bundle.");
        return {};
    }
    return *text;
}

Common::Utils::Result<Engine::UI::SpritePtr>
AssetBundleController::LoadSpriteFromBundle(const AssetBundle& bundle, const std::string& roomName,
                                            const std::string& spriteName) {
    if (!bundle) {
        Engine::Debug::LogError("NullReferenceException: no bundle to load a sprite from");
        Engine::Debug::LogError(
            "[AssetBundleController] In method LoadSpriteFromBundle, cant load sprite from bundle.");
        return {};
    }
    return Common::Utils::Result<Engine::UI::SpritePtr>::Success(
        bundle->LoadSprite(std::string(DefaultAssetsFolder) + roomName + "/" + spriteName));
}

Engine::Coroutine AssetBundleController::StartCoroutine(Engine::Routine routine) {
    // The Component:: prefix is needed: without it the method would call itself without end.
    return Component::StartCoroutine(std::move(routine));
}

void AssetBundleController::StopCoroutine(Engine::Coroutine handle) {
    Component::StopCoroutine(handle);
}

void AssetBundleController::OnDestroy() {
    // Bundles handed to a caller's own callback are not put in this map by the request, so this
    // loop covers the stored ones.
    for (auto& [name, bundle] : m_AssetBundles) {
        bundle->Unload(true);
    }
    m_AssetBundles.clear();
    if (m_AssetBundleMainService) {
        m_AssetBundleMainService->Dispose();
    }
}

} // namespace Common::AssetBundles
