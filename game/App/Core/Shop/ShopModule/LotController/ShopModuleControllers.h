#pragma once
// How a lot is paid and rewarded: the currency names to accounts and icons, a lot to its reward, the
// paid purchase of an ordinary lot, and the controllers of the ordinary and the in-app modules.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Core/Shop/Data/ShopDto.h"
#include "Common/CommonUtils/Result.h"
#include "engine/core/Ref.h"

namespace App::Core::Currency::External {
class IResourceController;
}
namespace Core {
class IconController;
}
namespace Core::MoneyRefs {
class MoneyRefsController;
}
namespace Common::Purchaser {
class IPurchaser;
}
namespace Core::RewardSystem::Reward {
class IReward;
}
namespace Core::RewardSystem::Collector {
class RewardResolver;
}
namespace Core::Shop::View {
class IShopModuleView;
}

namespace Core::Shop {

class CurrencyResolver {
public:
    CurrencyResolver(App::Core::Currency::External::IResourceController* gold,
                     App::Core::Currency::External::IResourceController* diamonds);
    // The icon key of a currency, or an empty text ("resolve currency error with key: ..." logged).
    [[nodiscard]] std::string ResolveCurrency(const std::string& currency) const;
    [[nodiscard]] Common::Utils::Result<App::Core::Currency::External::IResourceController*>
    GetCurrencyController(const std::string& currency) const;

private:
    std::map<std::string, std::string> m_CurrencyMap;
    std::map<std::string, Engine::Ref<App::Core::Currency::External::IResourceController>> m_CurrencyControllers;
};

class LotToRewardConverter {
public:
    // "Soft" gold, "Hard" diamonds, "Item" an item; anything else none.
    [[nodiscard]] static Common::Utils::Result<std::shared_ptr<Core::RewardSystem::Reward::IReward>>
    Convert(const Data::ShopLotDto& lot);
};

class LotBuyStrategy {
public:
    LotBuyStrategy(const CurrencyResolver& currencies, Core::RewardSystem::Collector::RewardResolver* rewards);
    // Pays the lot's price and collects its reward. The reward is made and its collector found first: a
    // lot that can't be rewarded is refused before anything is spent. True when paid and rewarded.
    bool BuyAction(const Data::ShopLotDto& lot);

private:
    const CurrencyResolver& m_CurrencyResolver;
    Engine::Ref<Core::RewardSystem::Collector::RewardResolver> m_RewardResolver;
};

class IShopModuleController {
public:
    virtual ~IShopModuleController() = default;
};

class SimpleShopModuleViewController final : public IShopModuleController {
public:
    void Init(View::IShopModuleView& view, const Data::ShopModuleDto& module, const Core::IconController* icons,
              const CurrencyResolver& currencies, LotBuyStrategy& strategy);
    bool BuyAction(int32_t id);

private:
    std::map<int32_t, Data::ShopLotDto> m_Lots;
    LotBuyStrategy* m_Strategy = nullptr;
    // Cleared when the controller goes: a lot view's click then does nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class HardShopModuleController final : public IShopModuleController {
public:
    void Init(View::IShopModuleView& view, const Data::HardModuleDto& products,
              const std::vector<Data::ShopLotDto>& lots, const Core::IconController* icons,
              const Core::MoneyRefs::MoneyRefsController* prices,
              Core::RewardSystem::Collector::RewardResolver* rewards, Common::Purchaser::IPurchaser* purchaser);
    void BuyAction(int32_t id);
    // What the store's completion does: the lot of that id is rewarded.
    void OnPurchaseComplete(int32_t id);

private:
    std::map<int32_t, Data::ProductDto> m_Products;
    std::map<int32_t, Data::ShopLotDto> m_Lots;
    Engine::Ref<Core::RewardSystem::Collector::RewardResolver> m_RewardResolver;
    Common::Purchaser::IPurchaser* m_Purchaser = nullptr;
    // Cleared when the controller goes: a late store callback then does nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// Pairs a module's lot views with its entries by position; views beyond the entries are hidden with an
// error line. Returns how many pairs there are.
size_t PairedCount(const std::string& module, size_t views, size_t entries);

} // namespace Core::Shop
