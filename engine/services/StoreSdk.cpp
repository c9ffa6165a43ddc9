/*
 * Plays a store whose answers the settings choose: initialisation and purchases are journalled,
 * then answered to the listener from a queued callback. Each queued callback remembers the
 * m_Session it was made in and does nothing once Reset has raised that number. A purchase that
 * gets an answer ends in Deliver or Fail, by way of ConfirmPurchase when the window asks the
 * player. Product records are built from the settings on each request, not stored.
 */
#include "engine/services/StoreSdk.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "engine/services/StandInOverlay.h"

namespace Engine::Services {

namespace {

constexpr const char* kTemplate = "Templates/StandIn/Store.json";

StandInOverlay& Overlay() {
    static StandInOverlay overlay(kTemplate);
    return overlay;
}

const char* TypeName(StoreProductType type) {
    switch (type) {
    case StoreProductType::NonConsumable:
        return "NonConsumable";
    case StoreProductType::Subscription:
        return "Subscription";
    case StoreProductType::Consumable:
        break;
    }
    return "Consumable";
}

// Gives the listener a product to look at when the store has no record: the id, with price 0 and
// no currency.
StoreProduct Unlisted(const std::string& id) {
    StoreProduct product;
    product.id = id;
    return product;
}

const bool g_ResetOnShutdown = [] {
    Application::shutdown().Connect([] { StoreSdk::Instance().Reset(); });
    return true;
}();

} // namespace

StoreSdk::StoreSdk() : StandIn("StoreSdk", kFile) {}

StoreSdk& StoreSdk::Instance() {
    (void)g_ResetOnShutdown;
    static StoreSdk sdk;
    return sdk;
}

// A missing key or a value that is no array lists nothing; items that aren't strings are skipped.
bool StoreSdk::Listed(const char* key, const std::string& id) const {
    const auto list = Setting(key);
    if (!list || !list->is_array()) {
        return false;
    }
    for (const auto& item : *list) {
        if (item.is_string() && item.get<std::string>() == id) {
            return true;
        }
    }
    return false;
}

void StoreSdk::Initialize(std::vector<StoreProductDefinition> products, IStoreListener* listener) {
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    for (const auto& product : products) {
        ids.push_back({{"id", product.id}, {"type", TypeName(product.type)}});
    }
    const std::string init = Text("init", "ok");
    Record("Initialize", {{"products", ids}, {"init", init}});
    m_Products = std::move(products);
    m_Listener = listener;
    // The products and the listener are already stored here, but the store stays uninitialised, so
    // WithId keeps giving none.
    if (init == "never") {
        return;
    }
    // The answer is fixed now: `init` is captured, so an edit of the file before the next frame
    // doesn't change it.
    const uint64_t session = m_Session;
    ServiceCallbacks::AfterFrames(0, [this, session, init] {
        if (session == m_Session) {
            Answer(init);
        }
    });
}

// Any text other than the two failures counts as success, as "never" has been dealt with before
// the callback was queued.
void StoreSdk::Answer(const std::string& init) {
    if (init == "fail" || init == "fail_message") {
        Record("OnInitializeFailed", {{"reason", "PurchasingUnavailable"}});
        if (m_Listener && init == "fail") {
            m_Listener->OnInitializeFailed("PurchasingUnavailable");
        } else if (m_Listener) {
            m_Listener->OnInitializeFailed("PurchasingUnavailable", "The store is not reachable");
        }
        return;
    }
    // Set before the listener is told, so that it can already ask WithId for products inside
    // OnInitialized.
    m_Initialized = true;
    Record("OnInitialized");
    if (m_Listener) {
        m_Listener->OnInitialized();
    }
    // Deliveries follow OnInitialized in the same frame, in the order of the file's list.
    const auto pending = Setting("pending_at_init");
    if (pending && pending->is_array()) {
        for (const auto& id : *pending) {
            if (id.is_string()) {
                Deliver(id.get<std::string>());
            }
        }
    }
}

void StoreSdk::RemoveListener(const IStoreListener* listener) {
    if (m_Listener == listener) {
        m_Listener = nullptr;
    }
}

std::optional<StoreProduct> StoreSdk::WithId(const std::string& id) const {
    // "unknown" wins over the catalogue: a configured product listed there has no record.
    if (!m_Initialized || Listed("unknown", id)) {
        return std::nullopt;
    }
    for (const auto& definition : m_Products) {
        if (definition.id != id) {
            continue;
        }
        StoreProduct product;
        product.id = id;
        product.type = definition.type;
        product.availableToPurchase = !Listed("unavailable", id);
        product.hasReceipt = Listed("receipts", id);
        product.receipt = product.hasReceipt ? "stand-in receipt " + id : "";
        const auto prices = Setting("prices");
        // When there is no price object the iterator belongs to nothing, so the condition below
        // checks for the object again before it compares or reads it.
        const auto price =
            prices && prices->is_object() ? prices->find(id) : nlohmann::json::const_iterator();
        product.localizedPrice = prices && prices->is_object() && price != prices->end() && price->is_number()
                                     ? price->get<double>()
                                     : 0.99;
        product.isoCurrencyCode = Text("currency", "USD");
        return product;
    }
    return std::nullopt;
}

void StoreSdk::InitiatePurchase(const std::string& id) {
    const std::string purchase = Text("purchase", "success");
    Record("InitiatePurchase", {{"product", id}, {"purchase", purchase}});
    // The attempt is journalled before the throw, and no callback follows it.
    if (purchase == "throw") {
        throw std::runtime_error("the store refused to start the purchase of " + id);
    }
    if (purchase == "never") {
        return;
    }
    if (purchase == "confirm") {
        // A non-empty id is what marks the confirmation as open, for IsConfirming and
        // ConfirmPurchase alike.
        m_Confirming = id;
        auto& overlay = Overlay();
        const auto product = WithId(id);
        std::string body = id;
        if (product) {
            // With the default price and currency the body reads as the id, then "0.99 USD" on the
            // next line; without a record it is the id alone.
            char price[64];
            std::snprintf(price, sizeof price, "%.2f", product->localizedPrice);
            body.append("\n").append(price).append(" ").append(product->isoCurrencyCode);
        }
        overlay.SetText("Confirm/Body", body);
        overlay.OnClick(
            "Confirm/Buy", [this] { ConfirmPurchase(true); }, m_BuyClick);
        overlay.OnClick(
            "Confirm/Cancel", [this] { ConfirmPurchase(false); }, m_CancelClick);
        overlay.SetShown("Confirm", true);
        return;
    }
    const uint64_t session = m_Session;
    ServiceCallbacks::AfterFrames(0, [this, session, id, purchase] {
        if (session != m_Session) {
            return;
        }
        if (purchase == "cancel") {
            Fail(id, PurchaseFailure::kUserCancelled);
        } else if (purchase == "fail") {
            Fail(id, PurchaseFailure::kPaymentDeclined);
        } else {
            // Reached by "success" and by any text not handled above.
            Deliver(id);
        }
    });
}

void StoreSdk::ConfirmPurchase(bool buy) {
    if (m_Confirming.empty()) {
        return;
    }
    // Taking the id out closes the confirmation, so a second click, or a call with no window open,
    // returns early and one purchase can't be answered twice.
    const std::string id = std::exchange(m_Confirming, {});
    Record(buy ? "ConfirmBuy" : "ConfirmCancel", {{"product", id}});
    Overlay().SetShown("Confirm", false);
    const uint64_t session = m_Session;
    ServiceCallbacks::AfterFrames(0, [this, session, id, buy] {
        if (session != m_Session) {
            return;
        }
        if (buy) {
            Deliver(id);
        } else {
            Fail(id, PurchaseFailure::kUserCancelled);
        }
    });
}

// The receipt is set here whatever "receipts" says, since a delivered purchase has one. Without a
// listener the delivery is journalled but gets no answer.
void StoreSdk::Deliver(const std::string& id) {
    StoreProduct product = WithId(id).value_or(Unlisted(id));
    product.hasReceipt = true;
    product.receipt = "stand-in receipt " + id;
    Record("ProcessPurchase", {{"product", id}});
    if (!m_Listener) {
        return;
    }
    const PurchaseProcessingResult answer = m_Listener->ProcessPurchase(product);
    // The answer is only journalled; "Pending" doesn't queue another delivery.
    Record(
        "PurchaseAnswer",
        {{"product", id}, {"result", answer == PurchaseProcessingResult::Complete ? "Complete" : "Pending"}});
}

void StoreSdk::Fail(const std::string& id, const std::string& reason) {
    Record("OnPurchaseFailed", {{"product", id}, {"reason", reason}});
    if (m_Listener) {
        m_Listener->OnPurchaseFailed(WithId(id).value_or(Unlisted(id)), reason);
    }
}

void StoreSdk::Reset() {
    // Makes callbacks still queued from this session return without touching the listener or the
    // state cleared below.
    ++m_Session;
    m_Initialized = false;
    m_Products.clear();
    m_Listener = nullptr;
    m_Confirming.clear();
    m_BuyClick.Disconnect();
    m_CancelClick.Disconnect();
}

} // namespace Engine::Services
