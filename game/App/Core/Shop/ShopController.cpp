/*
 * Builds the shop once its assets are loaded and connects the shop button to its window. PreInit
 * queues the window template and two JSON texts, then Initing creates the hidden window, parses
 * the texts and gives each module view a controller. Ordinary modules share one currency resolver
 * and one buying strategy owned here, while the in-app module works with the purchaser and reward
 * resolver directly. The order inside Init matters, because the module controllers keep pointers
 * to objects made just before them.
 */
#include "App/Core/Shop/ShopController.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Currency/External/DiamondCurrencyController.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/MoneyRefs/MoneyRefsController.h"
#include "App/Core/RewardSystem/Collector/RewardCollectors.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/Shop/View/ShopViews.h"
#include "App/Core/UI/IconController.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/Balance/IBalanceReader.h"
#include "Common/Config/IPurchaser.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"

using Core::Shop::ShopController;

DIGSITE_TYPE(Core::Shop::ShopController, "Core.Shop.ShopController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(70))
    .Field("m_ShopButton", &ShopController::m_ShopButton)
    .Field("m_WindowsManager", &ShopController::m_WindowsManager, Tessel::Inject{})
    .Field("m_AssetLoader", &ShopController::m_AssetLoader, Tessel::Inject{})
    .Field("m_WindowCanvas", &ShopController::m_WindowCanvas, Tessel::Inject{})
    .Field("m_IconController", &ShopController::m_IconController, Tessel::Inject{})
    .Field("m_BalanceReader", &ShopController::m_BalanceReader, Tessel::Inject{})
    .Field("m_MoneyRefsController", &ShopController::m_MoneyRefsController, Tessel::Inject{})
    .Field("m_GoldCurrencyController", &ShopController::m_GoldCurrencyController, Tessel::Inject{})
    .Field("m_DiamondCurrencyController", &ShopController::m_DiamondCurrencyController, Tessel::Inject{})
    .Field("m_RewardResolver", &ShopController::m_RewardResolver, Tessel::Inject{});

namespace Core::Shop {

namespace W = App::Core::Windows::Runtime;

ShopController::ShopController()
    : m_WindowKey(kWindowKey), m_ConfigKey("ShopConfig"), m_ProductsKey("ShopProducts") {}
ShopController::~ShopController() = default;

// Only queues the loads; AssetsLoaded and the later steps fetch the same keys with LoadSync, so
// the keys must stay the same in both places.
Korvex::OperationStatus ShopController::PreInit() {
    if (m_AssetLoader) {
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TemplateAsset>(m_WindowKey);
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TextAsset>(m_ConfigKey);
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TextAsset>(m_ProductsKey);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus ShopController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

// Stops at the first thing missing, so one run logs one error even if several assets are absent.
// Passing also guarantees a non-null m_AssetLoader, which CreateWindow and ReadBalance use without
// checking.
bool ShopController::AssetsLoaded() const {
    if (!m_AssetLoader || !m_AssetLoader->LoadSync<Engine::Assets::TemplateAsset>(m_WindowKey).IsExist()) {
        Engine::Debug::LogError("ShopWindow not loaded");
        return false;
    }
    if (!m_AssetLoader->LoadSync<Engine::Assets::TextAsset>(m_ConfigKey).IsExist()) {
        Engine::Debug::LogError("ShopConfig not loaded");
        return false;
    }
    if (!m_AssetLoader->LoadSync<Engine::Assets::TextAsset>(m_ProductsKey).IsExist()) {
        Engine::Debug::LogError("ShopProductsConfig not loaded");
        return false;
    }
    if (!m_ShopButton) {
        Engine::Debug::LogError(
            "[ShopController] In method Init, ShopButton is null. Check reference in inspector.");
        return false;
    }
    return true;
}

// If an asset or the button is missing, nothing is built and the button gets no listener. Initing
// still reports success in that case, so start-up goes on without a shop.
void ShopController::Init() {
    if (!AssetsLoaded()) {
        return;
    }
    CreateWindow();
    // The Connected test keeps a repeated Init from adding a second listener, which would open the
    // window twice per click.
    if (auto* button = m_ShopButton.Get(); button && !m_ShopButtonClick.Connected()) {
        m_ShopButtonClick = button->onClick().AddListener([this] {
            if (m_WindowsManager) {
                (void)m_WindowsManager->Open(kWindowKey);
            }
        });
    }
    ReadBalance();
    // CreateWindow may have failed to instantiate the window, and BuildModules uses the window
    // without a null check, so the work has to end here.
    auto* window = m_ShopWindow.Get();
    if (!window) {
        return;
    }
    window->Init();
    // The strategy keeps a reference to this resolver, so the resolver is made first; it is also
    // declared first in the class and is therefore destroyed after the strategy.
    m_CurrencyResolver =
        std::make_unique<CurrencyResolver>(m_GoldCurrencyController.Get(), m_DiamondCurrencyController.Get());
    m_LotBuyStrategy = std::make_unique<LotBuyStrategy>(*m_CurrencyResolver, m_RewardResolver.Get());
    BuildModules();
}

// Places the window under the canvas's safe area when there is one; otherwise the parent stays
// null. The window is hidden before it is registered, so it isn't visible until it is opened.
void ShopController::CreateWindow() {
    Engine::Transform* parent = nullptr;
    if (auto* canvas = m_WindowCanvas.Get(); canvas && canvas->SafeArea() && canvas->SafeArea()->Self()) {
        parent = &canvas->SafeArea()->Self()->gameObject().transform();
    }
    m_ShopWindow = m_AssetLoader->InstantiateSync<View::ShopWindow>(m_WindowKey, parent);
    auto* window = m_ShopWindow.Get();
    if (!window) {
        Engine::Debug::LogError("ShopWindow not loaded");
        return;
    }
    window->SetActive(false);
    if (m_WindowsManager) {
        (void)m_WindowsManager->Unregister(kWindowKey);
        // The key is unregistered just before this, so a registration left by an earlier shop
        // window gives way to the new one. The graphics handle points at the window just
        // instantiated.
        auto builder = m_WindowsManager->Declare(kWindowKey);
        builder->SetPopIsAllowed(true);
        builder->Submit(W::GraphicsHandle(static_cast<W::Common::IWindowGraphics*>(window)));
    }
}

// Searches on first use and keeps the result. A failed search is not remembered, so the next call
// tries again, and a purchaser set beforehand is used without any search.
Common::Purchaser::IPurchaser* ShopController::Purchaser() {
    if (!m_Purchaser) {
        // The start scene's purchaser, kept across scene loads for the whole run.
        m_Purchaser = Engine::FindObjectOfType<Common::Purchaser::IPurchaser>(true);
    }
    return m_Purchaser;
}

// Parses both texts in one loop, the flag choosing the target type. A failed read leaves its
// optional untouched, so on a first run it stays empty and is reported below; one bad text doesn't
// stop the other from being used.
void ShopController::ReadBalance() {
    const std::pair<const ResourceManager::Runtime::StringKeyEvaluator*, bool> keys[] = {
        {&m_ConfigKey, true}, {&m_ProductsKey, false}};
    for (const auto& [key, isConfig] : keys) {
        auto text = m_AssetLoader->LoadSync<Engine::Assets::TextAsset>(*key);
        // Copied into a string of its own, so nothing here depends on the asset after it is
        // unloaded. A missing asset gives an empty text.
        const std::string json = text.IsExist() && text.Object() ? text.Object()->text() : std::string();
        if (m_BalanceReader) {
            if (isConfig) {
                if (auto read = m_BalanceReader->Deserialize<Data::ShopDto>(json); read.IsExist()) {
                    m_ShopDto = read.Object();
                }
            } else if (auto read = m_BalanceReader->Deserialize<Data::HardModuleDto>(json); read.IsExist()) {
                m_HardModuleDto = read.Object();
            }
        }
        // Unloaded whether or not parsing succeeded, since the DTOs hold their own data from here
        // on.
        m_AssetLoader->UnloadAsset(*key);
    }
    if (!m_ShopDto) {
        Engine::Debug::LogError("[ShopController] \"ShopConfig\" could not be read: the shop has no lots");
    }
    if (!m_HardModuleDto) {
        Engine::Debug::LogError(
            "[ShopController] \"ShopProducts\" could not be read: the shop has no products");
    }
}

// Matches modules to window views by key. A module without a view is logged and skipped, so the
// remaining modules are still built.
void ShopController::BuildModules() {
    auto* window = m_ShopWindow.Get();
    const Core::IconController* icons = m_IconController.Get();
    if (m_ShopDto) {
        for (const Data::ShopModuleDto& module : m_ShopDto->modules) {
            auto view = window->GetShopModuleView(module.key);
            if (!view.IsExist()) {
                Engine::Debug::LogError("[ShopController] ShopModule view with key=" + module.key +
                                        " is not exist");
                continue;
            }
            // The count must match exactly: max_lots 6 with 5 lots skips the module without a log
            // line. The sign is tested first because a negative value cast to size_t becomes a
            // huge number.
            if (module.max_lots < 0 || static_cast<size_t>(module.max_lots) != module.lots.size()) {
                continue;
            }
            auto controller = std::make_unique<SimpleShopModuleViewController>();
            // Init hands the views callbacks holding the controller's address; moving the
            // unique_ptr afterwards doesn't move the object, so that address stays valid.
            controller->Init(*view.Object(), module, icons, *m_CurrencyResolver, *m_LotBuyStrategy);
            // With a repeated key the later controller replaces the earlier one, whose callbacks
            // then do nothing.
            m_ModelViewControllers[module.key] = std::move(controller);
        }
    }
    // Built even when "ShopConfig" failed to parse, because its products come from the other text.
    auto hard = window->GetShopModuleView(kHardModuleKey);
    if (!hard.IsExist()) {
        Engine::Debug::LogError("[ShopController] ShopModule view with key=HardModule is not exist");
        return;
    }
    auto controller = std::make_unique<HardShopModuleController>();
    // Missing products become an empty list, which makes the controller hide every lot view;
    // missing lots leave the products on show but with no reward to look up.
    controller->Init(*hard.Object(), m_HardModuleDto.value_or(Data::HardModuleDto{}),
                     m_ShopDto ? m_ShopDto->hard_module.lots : std::vector<Data::ShopLotDto>{}, icons,
                     m_MoneyRefsController.Get(), m_RewardResolver.Get(), Purchaser());
    m_ModelViewControllers[kHardModuleKey] = std::move(controller);
}

// Returns null for a module that was skipped or never configured. The pointer is owned by the map
// and ends with OnDestroy or a rebuild of that module.
IShopModuleController* ShopController::ModuleController(const std::string& key) const {
    const auto it = m_ModelViewControllers.find(key);
    return it == m_ModelViewControllers.end() ? nullptr : it->second.get();
}

void ShopController::SetUiStatus(bool active) {
    if (auto* button = m_ShopButton.Get()) {
        button->gameObject().SetActive(active);
    }
}

// Destroying the controllers expires the flag their callbacks test, so a click or store completion
// arriving later does nothing. The button is disconnected because its listener captures this.
void ShopController::OnDestroy() {
    m_ShopButtonClick.Disconnect();
    m_ModelViewControllers.clear();
}

} // namespace Core::Shop
