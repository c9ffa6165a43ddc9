#pragma once
// Stand-in for the store's in-app purchasing service, as the game sees it: initialisation with the
// catalogue's products and a listener, the store's product records, purchases and their delivery, and the
// game's answer to each delivery (complete or pending), all journalled.
//
// Driven by "Services/StoreSdk.json" (each key read when it decides something):
//   "init": "ok" (default), "fail" (OnInitializeFailed with a reason), "fail_message" (with a reason and a
//           message) or "never" (no answer)
//   "unknown": store ids the store does not know (no product record); "unavailable": ids it knows but
//              does not sell
//   "prices": {store id: price}, in "currency" (default "USD"); a product without one costs 0.99
//   "receipts": store ids the player owns already
//   "purchase": how a purchase ends: "confirm" (a window "StandInStore/Confirm" with "Buy" and "Cancel"
//               asks the player), "success" (default), "cancel", "fail", "never" (no answer) or "throw"
//               (the start of the purchase throws)
//   "pending_at_init": store ids of purchases an earlier session left undelivered; each is delivered
//                      right after a successful initialisation
// Callbacks arrive on the main thread at a frame start, never inside the call that caused them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/StandIn.h"

namespace Engine::Services {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

// The store's record of a product.
struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    bool availableToPurchase = true;
    bool hasReceipt = false;
    std::string receipt;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
};

enum class PurchaseProcessingResult { Complete, Pending };

// The store's purchasing failure reasons the stand-in gives.
namespace PurchaseFailure {
constexpr const char* kUserCancelled = "UserCancelled";
constexpr const char* kPaymentDeclined = "PaymentDeclined";
} // namespace PurchaseFailure

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    virtual void OnInitializeFailed(const std::string& reason, const std::string& message) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
};

class StoreSdk final : public StandIn {
public:
    static constexpr const char* kFile = "StoreSdk.json";
    static constexpr const char* kConfirmPath = "StandInStore/Confirm";

    static StoreSdk& Instance();

    // Starts the store with these products; the listener hears the answer. The listener must stay until
    // it calls RemoveListener.
    void Initialize(std::vector<StoreProductDefinition> products, IStoreListener* listener);
    void RemoveListener(const IStoreListener* listener);
    [[nodiscard]] bool IsInitialized() const { return m_Initialized; }
    // The store's record of a configured product it knows; none otherwise or before initialisation.
    [[nodiscard]] std::optional<StoreProduct> WithId(const std::string& id) const;
    // Starts buying a product; throws std::runtime_error when "purchase" is "throw".
    void InitiatePurchase(const std::string& id);
    // The "Buy" and "Cancel" of the confirmation window.
    void ConfirmPurchase(bool buy);
    [[nodiscard]] bool IsConfirming() const { return !m_Confirming.empty(); }

    void Reset();

private:
    StoreSdk();
    void Answer(const std::string& init);
    void Deliver(const std::string& id);
    void Fail(const std::string& id, const std::string& reason);
    [[nodiscard]] bool Listed(const char* key, const std::string& id) const;

    uint64_t m_Session = 0;
    bool m_Initialized = false;
    std::vector<StoreProductDefinition> m_Products;
    IStoreListener* m_Listener = nullptr;
    std::string m_Confirming;
    ScopedConnection m_BuyClick;
    ScopedConnection m_CancelClick;
};

} // namespace Engine::Services
