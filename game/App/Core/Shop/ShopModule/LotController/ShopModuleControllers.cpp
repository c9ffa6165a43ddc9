/*
 * Turns shop lots into payments and rewards, and fills the lot views that start them. An ordinary
 * click goes by lot id to LotBuyStrategy, which finds the account and the reward, pays and then
 * collects. An in-app click goes by product id to the purchaser, and the reward follows only in
 * its completion callback. Both paths share LotToRewardConverter and the same reward resolver
 * type. Both module controllers keep copies of their entries and guard their callbacks with a weak
 * flag, since views and the store may call after a controller is gone.
 */
#include "App/Core/Shop/ShopModule/LotController/ShopModuleControllers.h"

#include "App/Core/Currency/External/IResourceController.h"
#include "App/Core/MoneyRefs/MoneyRefsController.h"
#include "App/Core/RewardSystem/Collector/RewardCollectors.h"
#include "App/Core/RewardSystem/Reward/Rewards.h"
#include "App/Core/Shop/View/ShopViews.h"
#include "App/Core/UI/IconController.h"
#include "Common/Config/IPurchaser.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Core::Shop {

namespace {
using Core::RewardSystem::Reward::IReward;
using RewardResult = Common::Utils::Result<std::shared_ptr<IReward>>;

// No icon controller or an empty key gives a null sprite without attempting a load.
Engine::UI::SpritePtr Icon(const Core::IconController* icons, const std::string& key) {
    return icons && !key.empty() ? icons->LoadSprite(key) : nullptr;
}
} // namespace

// Only counts and logs; the callers do the hiding. With 6 views and 4 lots it logs and returns 4,
// so views 4 and 5 are hidden. With 4 views and 6 lots it returns 4 silently, and the last two
// lots have no view.
size_t PairedCount(const std::string& module, size_t views, size_t entries) {
    if (views > entries) {
        Engine::Debug::LogError("[ShopController] module " + module + " has " + std::to_string(views) +
                                " lot views for " + std::to_string(entries) + " lots: the rest are hidden");
    }
    return std::min(views, entries);
}

// Two separate tables: one gives the icon key, the other the account to charge. A new currency
// needs an entry in both to be shown and paid.
CurrencyResolver::CurrencyResolver(App::Core::Currency::External::IResourceController* gold,
                                   App::Core::Currency::External::IResourceController* diamonds)
    : m_CurrencyMap{{"Soft", "Soft"}, {"Hard", "Hard"}} {
    m_CurrencyControllers["Soft"] = Engine::Ref<App::Core::Currency::External::IResourceController>(gold);
    m_CurrencyControllers["Hard"] = Engine::Ref<App::Core::Currency::External::IResourceController>(diamonds);
}

std::string CurrencyResolver::ResolveCurrency(const std::string& currency) const {
    const auto it = m_CurrencyMap.find(currency);
    if (it == m_CurrencyMap.end()) {
        Engine::Debug::LogError("resolve currency error with key: " + currency);
        return "";
    }
    return it->second;
}

Common::Utils::Result<App::Core::Currency::External::IResourceController*>
CurrencyResolver::GetCurrencyController(const std::string& currency) const {
    const auto it = m_CurrencyControllers.find(currency);
    // An account given as null at construction is reported just like an unknown currency, so
    // callers have one failure to check.
    auto* account = it == m_CurrencyControllers.end() ? nullptr : it->second.Get();
    return {account, account != nullptr};
}

// Decides by the lot's item, not its currency, and the match is case-sensitive. item_id matters
// only for "Item"; an unknown item fails, and the callers log it.
RewardResult LotToRewardConverter::Convert(const Data::ShopLotDto& lot) {
    using namespace Core::RewardSystem::Reward;
    if (lot.item == "Soft") {
        return RewardResult::Success(std::make_shared<GoldReward>(lot.amount));
    }
    if (lot.item == "Hard") {
        return RewardResult::Success(std::make_shared<DiamondReward>(lot.amount));
    }
    if (lot.item == "Item") {
        return RewardResult::Success(std::make_shared<ItemReward>(lot.amount, lot.item_id));
    }
    return RewardResult::Fail();
}

// Keeps a reference to the resolver, which must outlive the strategy.
LotBuyStrategy::LotBuyStrategy(const CurrencyResolver& currencies,
                               Core::RewardSystem::Collector::RewardResolver* rewards)
    : m_CurrencyResolver(currencies), m_RewardResolver(rewards) {}

// A lot with item "Hard", amount 50, currency "Soft" and price 500 spends 500 from the gold
// account, then collects a DiamondReward of 50.
bool LotBuyStrategy::BuyAction(const Data::ShopLotDto& lot) {
    auto account = m_CurrencyResolver.GetCurrencyController(lot.currency);
    if (!account.IsExist()) {
        Engine::Debug::LogError("currency controller with " + lot.currency + " not exist");
        return false;
    }
    const RewardResult reward = LotToRewardConverter::Convert(lot);
    if (!reward.IsExist() || !reward.Object()) {
        Engine::Debug::LogError("I cant give u unknown reward");
        return false;
    }
    auto* resolver = m_RewardResolver.Get();
    if (!resolver || !resolver->CanCollect(*reward.Object())) {
        // Refused before paying: a reward nobody collects would take the price for nothing.
        Engine::Debug::LogError("I cant give u unknown reward");
        return false;
    }
    // The last check before collecting: a refused payment ends the purchase with no reward given.
    if (!account.Object()->Spend(lot.price)) {
        Engine::Debug::Log("not enough currency");
        return false;
    }
    return resolver->Collect(*reward.Object());
}

void SimpleShopModuleViewController::Init(View::IShopModuleView& view, const Data::ShopModuleDto& module,
                                          const Core::IconController* icons, const CurrencyResolver& currencies,
                                          LotBuyStrategy& strategy) {
    view.Init();
    m_Strategy = &strategy;
    m_Lots.clear();
    for (const auto& lot : module.lots) {
        // Ids must be unique within a module: emplace keeps the first lot of an id, so a later
        // duplicate would be displayed while its click bought the first.
        m_Lots.emplace(lot.id, lot);
    }
    const std::vector<View::ShopLotView*> views = view.GetShopLotViews();
    const size_t paired = PairedCount(module.key, views.size(), module.lots.size());
    for (size_t i = 0; i < views.size(); ++i) {
        if (i >= paired) {
            views[i]->gameObject().SetActive(false);
            continue;
        }
        // Views and lots pair by position, so the order in the config is the order on screen; from
        // the click onward only the id is used.
        const Data::ShopLotDto& lot = module.lots[i];
        // An empty currency skips the resolver, which would log it as an error.
        const std::string currencyKey = lot.currency.empty() ? "" : currencies.ResolveCurrency(lot.currency);
        // The callback holds a weak_ptr because a shared copy inside the view would keep the flag
        // alive after the controller is gone, and the expiry test would never stop the call.
        std::weak_ptr<bool> alive = m_Alive;
        views[i]->Init(Icon(icons, lot.preview), std::to_string(lot.price), Icon(icons, currencyKey),
                       [this, alive](int32_t id) {
                           if (!alive.expired()) {
                               BuyAction(id);
                           }
                       },
                       lot.id);
        // Covers both a lot without a currency and one whose currency the resolver doesn't know.
        if (currencyKey.empty()) {
            views[i]->DisableCurrencyImage();
        }
    }
}

// Looks in the controller's own copies, so the module passed to Init needn't outlive that call. An
// unknown id, or a click before Init, returns false.
bool SimpleShopModuleViewController::BuyAction(int32_t id) {
    const auto it = m_Lots.find(id);
    return it != m_Lots.end() && m_Strategy && m_Strategy->BuyAction(it->second);
}

void HardShopModuleController::Init(View::IShopModuleView& view, const Data::HardModuleDto& products,
                                    const std::vector<Data::ShopLotDto>& lots, const Core::IconController* icons,
                                    const Core::MoneyRefs::MoneyRefsController* prices,
                                    Core::RewardSystem::Collector::RewardResolver* rewards,
                                    Common::Purchaser::IPurchaser* purchaser) {
    view.Init();
    m_RewardResolver = rewards;
    m_Purchaser = purchaser;
    m_Products.clear();
    m_Lots.clear();
    for (const auto& product : products.products) {
        m_Products.emplace(product.id, product);
    }
    // Copied because the caller may pass a temporary list, while these lots are needed much later,
    // when a purchase completes.
    for (const auto& lot : lots) {
        m_Lots.emplace(lot.id, lot);
    }
    view.DisableCurrencyImage();
    const std::vector<View::ShopLotView*> views = view.GetShopLotViews();
    // Views are counted against products, not lots: a product is what gets displayed and bought,
    // and its lot only supplies the reward.
    const size_t paired = PairedCount("HardModule", views.size(), products.products.size());
    for (size_t i = 0; i < views.size(); ++i) {
        if (i >= paired) {
            views[i]->gameObject().SetActive(false);
            continue;
        }
        const Data::ProductDto& product = products.products[i];
        std::string price;
        if (prices) {
            // android_cost selects a price reference and the text shown is that reference's en
            // field. Without a price controller or a matching reference the price text stays
            // empty.
            if (auto ref = prices->GetOfferRefDto(product.android_cost); ref.IsExist()) {
                price = ref.Object().en;
            }
        }
        std::weak_ptr<bool> alive = m_Alive;
        views[i]->Init(Icon(icons, product.preview), price, nullptr,
                       [this, alive](int32_t id) {
                           if (!alive.expired()) {
                               BuyAction(id);
                           }
                       },
                       product.id);
    }
}

// Only starts the purchase; nothing is granted here. An unknown product or a missing purchaser
// ends the call silently.
void HardShopModuleController::BuyAction(int32_t id) {
    const auto it = m_Products.find(id);
    if (it == m_Products.end() || !m_Purchaser) {
        return;
    }
    const Common::Purchaser::InappKey key(it->second.id, it->second.type);
    std::weak_ptr<bool> alive = m_Alive;
    // The callback captures the id rather than the map iterator, and OnPurchaseComplete looks it
    // up again, so a repeated Init that refills the maps leaves no stale iterator behind.
    m_Purchaser->Buy(
        key,
        [this, alive, id] {
            if (!alive.expired()) {
                OnPurchaseComplete(id);
            }
        },
        {});
}

// The reward comes from the lot whose id equals the product's: product 3 pays out what lot 3
// describes, so every product needs a hard-module lot with its id.
void HardShopModuleController::OnPurchaseComplete(int32_t id) {
    const auto lot = m_Lots.find(id);
    const auto product = m_Products.find(id);
    RewardResult reward = lot == m_Lots.end() ? RewardResult::Fail() : LotToRewardConverter::Convert(lot->second);
    auto* resolver = m_RewardResolver.Get();
    if (!reward.IsExist() || !reward.Object() || !resolver) {
        Engine::Debug::LogError("I cant give u unknown reward");
        return;
    }
    // The product is needed only for the log line; the reward is collected even when the product
    // isn't found.
    if (resolver->Collect(*reward.Object()) && product != m_Products.end()) {
        Engine::Debug::Log("buy success: " + product->second.type + std::to_string(product->second.id));
    }
}

} // namespace Core::Shop
