#pragma once
// The game's one wrapper around the store's in-app purchasing: it reads the catalogue "ShopProducts",
// starts the store with its products and runs one purchase at a time, reporting each outcome through the
// callbacks of the running purchase and its events. Lives in the start scene, kept across scene loads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Config/IPurchaser.h"
#include "Common/Config/PurchaseConfig.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/services/StoreSdk.h"

namespace Common::Balance {
class IBalanceReader;
}
namespace ResourceManager {
class AssetLoader;
}
namespace Core::Shop::Data {
struct ProductDto;
}

namespace Common::Purchaser {

using StoreProduct = Engine::Services::StoreProduct;

class Purchaser final : public Engine::Component,
                        public Korvex::IControlEntity,
                        public IPurchaser,
                        public Engine::Services::IStoreListener {
public:
    static constexpr const char* kProductsKey = "ShopProducts";

    Purchaser();
    ~Purchaser() override;

    // Keeps the object across scene loads and queues the catalogue.
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    // Reads the catalogue and starts the store with it.
    void Init();

    // Ignored while a purchase runs (its callbacks are dropped); before the store is up only logs.
    void Buy(const InappKey& key, std::function<void()> onComplete, std::function<void()> onFail) override;
    // The purchase itself, leaving the cached callbacks as they are.
    void Buy(const InappKey& key);

    [[nodiscard]] bool IsInitialized() const { return m_StoreReady; }
    [[nodiscard]] bool IsInitializationFailed() const { return m_InitializationFailed; }
    [[nodiscard]] bool IsPurchasing() const { return m_Purchasing; }
    [[nodiscard]] const IPurchaserConfig* Config() const { return m_Config.get(); }

    // Events.
    [[nodiscard]] Engine::Event<>& OnPurchaseComplete() { return m_OnPurchaseComplete; }
    [[nodiscard]] Engine::Event<>& OnPurchaseFailed() { return m_OnPurchaseFailed; }
    [[nodiscard]] Engine::Event<const StoreProduct&, const InappInfo&>& OnPurchaseProcessed() {
        return m_OnPurchaseProcessed;
    }
    [[nodiscard]] Engine::Event<>& OnRestorePurchases() { return m_OnRestorePurchases; }
    [[nodiscard]] Engine::Event<>& OnInitializingComplete() { return m_OnInitializingComplete; }
    [[nodiscard]] Engine::Event<>& OnInitializingFailed() { return m_OnInitializingFailed; }

    // Offered operations.
    [[nodiscard]] InappInfo GetInappInfo(const InappKey& key) const;
    [[nodiscard]] InappInfo GetInappInfo(const std::string& productId) const;
    [[nodiscard]] std::optional<StoreProduct> GetProduct(const InappKey& key) const;
    [[nodiscard]] std::optional<StoreProduct> GetProduct(const std::string& productId) const;
    [[nodiscard]] std::vector<InappKey> GetAllKeys() const;
    [[nodiscard]] bool WasBought(const InappKey& key) const;
    // The product's receipt when it has one (the store's subscription record); none otherwise.
    [[nodiscard]] std::optional<std::string> SubscribedInfo(const InappKey& key) const;
    // The store's price ("0.99 USD", "1 $") online with the store up; else the catalogue's "{cost} $".
    [[nodiscard]] std::string GetPrice(const InappKey& key) const;
    [[nodiscard]] static std::string GetLocalizedCurrencySign(const std::string& code);
    [[nodiscard]] static std::string GetAndroidProductId(const Core::Shop::Data::ProductDto& product);
    [[nodiscard]] static std::string GetIosProductId(const Core::Shop::Data::ProductDto& product);
    void RestorePurchases();

    // The store's listener.
    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason) override;
    void OnInitializeFailed(const std::string& reason, const std::string& message) override;
    void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) override;
    Engine::Services::PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override;

    // Reports the running purchase's outcome and ends it.
    void InvokeCallbacks(bool success);

    Common::Balance::IBalanceReader* m_BalanceReader = nullptr;
    ::ResourceManager::AssetLoader* m_AssetLoader = nullptr;

private:
    [[nodiscard]] std::vector<InappInfo> ReadCatalogue(const std::string& json) const;
    void InitializeStore();

    ::ResourceManager::Runtime::StringKeyEvaluator m_ProductsKey;
    std::unique_ptr<PurchaseConfig> m_Config;
    bool m_StoreStarted = false;
    bool m_StoreReady = false;
    bool m_InitializationFailed = false;
    bool m_Purchasing = false;
    // The store id of the running purchase.
    std::string m_Buying;
    std::function<void()> m_OnComplete;
    std::function<void()> m_OnFail;

    Engine::Event<> m_OnPurchaseComplete;
    Engine::Event<> m_OnPurchaseFailed;
    Engine::Event<const StoreProduct&, const InappInfo&> m_OnPurchaseProcessed;
    Engine::Event<> m_OnRestorePurchases;
    Engine::Event<> m_OnInitializingComplete;
    Engine::Event<> m_OnInitializingFailed;
};

// Rounds to `places` decimals, halves to the even neighbour (2.125 -> 2.12, 2.375 -> 2.38).
[[nodiscard]] double RoundHalfToEven(double value, int places);

} // namespace Common::Purchaser
