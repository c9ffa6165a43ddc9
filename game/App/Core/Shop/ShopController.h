#pragma once
// The shop: a popup window of modules of lots opened from the shop button. Ordinary lots are paid in gold
// or diamonds, the in-app module's lots through the store; every paid lot becomes a reward that the
// reward resolver hands to its collector.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "App/Core/Shop/Data/ShopDto.h"
#include "App/Core/Shop/ShopModule/LotController/ShopModuleControllers.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ResourceManager {
class AssetLoader;
}
namespace Common::Balance {
class IBalanceReader;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace App::Core::Canvases::External {
class PopupCanvas;
}
namespace App::Core::Currency::External {
class GoldCurrencyController;
class DiamondCurrencyController;
} // namespace App::Core::Currency::External
namespace Engine::UI {
class Button;
}

namespace Core::Shop {

namespace View {
class ShopWindow;
}

class ShopController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr const char* kWindowKey = "ShopWindow";
    static constexpr const char* kHardModuleKey = "HardModule";

    ShopController();
    ~ShopController() override;

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();
    void OnDestroy() override;
    void SetUiStatus(bool active);

    [[nodiscard]] View::ShopWindow* Window() const { return m_ShopWindow.Get(); }
    // The built module of that key, or none.
    [[nodiscard]] IShopModuleController* ModuleController(const std::string& key) const;

    Engine::Ref<Engine::UI::Button> m_ShopButton;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Engine::Ref<App::Core::Canvases::External::PopupCanvas> m_WindowCanvas;
    Engine::Ref<Core::IconController> m_IconController;
    Common::Balance::IBalanceReader* m_BalanceReader = nullptr;
    Engine::Ref<Core::MoneyRefs::MoneyRefsController> m_MoneyRefsController;
    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
    Engine::Ref<App::Core::Currency::External::DiamondCurrencyController> m_DiamondCurrencyController;
    Engine::Ref<Core::RewardSystem::Collector::RewardResolver> m_RewardResolver;
    // The in-app purchaser, found when the shop is built (a test may set its own).
    Common::Purchaser::IPurchaser* m_Purchaser = nullptr;
    [[nodiscard]] Common::Purchaser::IPurchaser* Purchaser();

private:
    [[nodiscard]] bool AssetsLoaded() const;
    void CreateWindow();
    void ReadBalance();
    void BuildModules();

    ResourceManager::Runtime::StringKeyEvaluator m_WindowKey;
    ResourceManager::Runtime::StringKeyEvaluator m_ConfigKey;
    ResourceManager::Runtime::StringKeyEvaluator m_ProductsKey;
    Engine::Ref<View::ShopWindow> m_ShopWindow;
    std::optional<Data::ShopDto> m_ShopDto;
    std::optional<Data::HardModuleDto> m_HardModuleDto;
    std::unique_ptr<CurrencyResolver> m_CurrencyResolver;
    std::unique_ptr<LotBuyStrategy> m_LotBuyStrategy;
    std::map<std::string, std::unique_ptr<IShopModuleController>> m_ModelViewControllers;
    Engine::ScopedConnection m_ShopButtonClick;
};

} // namespace Core::Shop
