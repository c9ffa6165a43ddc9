/*
 * Turns the catalogue text into product records, hands those with a store id to the store SDK, and
 * carries purchases from request to outcome. PreInit queues the text asset and Initing reads it
 * later, so the order matters: Init gives up if the asset has not arrived. The store answers
 * through the listener methods; OnInitialized sets m_StoreReady, which purchases and product
 * queries test first. A purchase is tracked by m_Purchasing and m_Buying, set in Buy and cleared
 * in InvokeCallbacks, where success and failure both end. Lookups by key or product id go through
 * m_Config, which is null until Init has built it.
 */
#include "Common/Purchaser/Purchaser.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "App/Core/Shop/Data/ShopDto.h"
#include "Common/Balance/IBalanceReader.h"
#include "Common/Internet/NoInternetController.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Common::Purchaser::Purchaser;

// Both injected fields start as null and are filled from outside the class, so the code tests them
// before use: PreInit and Init test m_AssetLoader, ReadCatalogue tests m_BalanceReader.
DIGSITE_TYPE(Common::Purchaser::Purchaser, "Common.Purchaser.Purchaser")
    .Implements<Korvex::IControlEntity>()
    .Implements<Common::Purchaser::IPurchaser>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(-30))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_BalanceReader", &Purchaser::m_BalanceReader, Tessel::Inject{})
    .Field("m_AssetLoader", &Purchaser::m_AssetLoader, Tessel::Inject{});

namespace Common::Purchaser {

namespace {

using Engine::Services::PurchaseProcessingResult;
using Engine::Services::StoreSdk;

// snprintf cuts the text at 63 characters and still terminates it, so a huge value gives a
// shortened text, not an overrun. Number(4.5, 2) gives "4.50".
std::string Number(double value, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// A catalogue entry's checks before it is read as a product: its id fits the key, its cost is a price.
bool Admissible(const nlohmann::json& product, size_t index) {
    // A missing or null id passes. The integer test refuses 7.0 as well as 7.5, since the JSON
    // library stores both as floating point. The range is compared as double, which holds the
    // 32-bit limits exactly: 2147483647 passes and 2147483648 does not.
    const auto id = product.find("id");
    if (id != product.end() && !id->is_null() &&
        (!id->is_number_integer() || id->get<double>() < INT32_MIN || id->get<double>() > INT32_MAX)) {
        Engine::Debug::LogError("ShopProducts: product " + std::to_string(index) +
                                " skipped: its \"id\" is not a whole number within 32 bits");
        return false;
    }
    // Zero is accepted as a cost, while -1 and 0.99 are refused.
    const auto cost = product.find("android-cost");
    if (cost != product.end() && !cost->is_null() &&
        (!cost->is_number_integer() || cost->get<double>() < 0 || cost->get<double>() > INT32_MAX)) {
        Engine::Debug::LogError("ShopProducts: product " + std::to_string(index) +
                                " skipped: its \"android-cost\" is not a whole number from 0");
        return false;
    }
    return true;
}

} // namespace

// Works on the value scaled by 10^places. 1.015 at two places scales to slightly under 101.5; the
// tolerance still takes it as a half, the floor 101 is odd, and the result is 102 / 100 = 1.02,
// where a plain round would give 1.01. NaN and infinities come back unchanged.
double RoundHalfToEven(double value, int places) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double scale = std::pow(10.0, places);
    const double scaled = value * scale;
    // Values a decimal price holds (2.125) are exact in binary only sometimes: a scaled value within a
    // few ulps of a half counts as the half.
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    // The tolerance grows with the scaled value, as the spacing between doubles does, and stays at
    // 1e-9 for values below 1.
    const double epsilon = 1e-9 * std::fmax(1.0, std::fabs(scaled));
    double rounded;
    if (std::fabs(fraction - 0.5) <= epsilon) {
        // fmod keeps the sign, so a negative odd floor gives -1 and the test has to be against 0.
        // For -2.5 at zero places the floor is -3, which is odd, and the result is -2.
        rounded = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    } else {
        rounded = std::round(scaled);
    }
    return rounded / scale;
}

Purchaser::Purchaser() : m_ProductsKey(kProductsKey) {}

// InitializeStore gave the store a plain pointer to this object, so it must be withdrawn here or
// the store could call a destroyed listener. This runs even if the store was never started.
Purchaser::~Purchaser() {
    StoreSdk::Instance().RemoveListener(this);
}

Korvex::OperationStatus Purchaser::PreInit() {
    Engine::DontDestroyOnLoad(&gameObject());
    if (m_AssetLoader) {
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TextAsset>(m_ProductsKey);
    }
    return Korvex::OperationStatus::Success();
}

// Reports success whatever Init achieved; a catalogue that failed to load shows in the log and in
// IsInitialized staying false.
Korvex::OperationStatus Purchaser::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void Purchaser::Init() {
    // Loading is left to the request queued in PreInit: if the text is not there yet, Init stops
    // instead of loading it on the spot, and m_Config stays as it was.
    if (!m_AssetLoader || !m_AssetLoader->IsAssetLoad<Engine::Assets::TextAsset>(m_ProductsKey)) {
        Engine::Debug::LogError("ShopProductsConfig not loaded");
        return;
    }
    auto text = m_AssetLoader->LoadSync<Engine::Assets::TextAsset>(m_ProductsKey);
    // The text is copied into a string of its own, so nothing below depends on the asset once it
    // is given up. A missing text becomes an empty string, which ReadCatalogue answers with an
    // empty list.
    const std::string json = text.IsExist() && text.Object() ? text.Object()->text() : std::string();
    m_AssetLoader->UnloadAsset(m_ProductsKey);
    // Must come before InitializeStore, which reads m_Config without a null test. An unreadable
    // catalogue still leaves a config here, only one without products.
    m_Config = std::make_unique<PurchaseConfig>(ReadCatalogue(json));
    InitializeStore();
}

// Fails softly at two levels: a broken document gives an empty list, while a broken entry is
// logged and skipped so that the other products still reach the shop.
std::vector<InappInfo> Purchaser::ReadCatalogue(const std::string& json) const {
    std::vector<InappInfo> list;
    // Nesting is measured before parsing, and text that is too deep is replaced by a null
    // document. With exceptions switched off, malformed text yields a discarded value. Neither is
    // an object, so both end in the test below.
    const nlohmann::json document =
        Engine::JsonNestsWithin(json) ? nlohmann::json::parse(json, nullptr, false) : nlohmann::json();
    const auto products = document.is_object() ? document.find("products") : document.end();
    if (!document.is_object() || products == document.end() || !products->is_array() || !m_BalanceReader) {
        Engine::Debug::LogError("ShopProducts could not be read: no products");
        return list;
    }
    for (size_t i = 0; i < products->size(); ++i) {
        const nlohmann::json& product = (*products)[i];
        if (!product.is_object() || !Admissible(product, i)) {
            continue;
        }
        // The balance reader takes text, so the single entry is written back to JSON for it.
        auto read = m_BalanceReader->Deserialize<Core::Shop::Data::ProductDto>(product.dump());
        if (!read.IsExist()) {
            Engine::Debug::LogError("ShopProducts: product " + std::to_string(i) + " could not be read");
            continue;
        }
        const Core::Shop::Data::ProductDto& dto = read.Object();
        const auto type = ParseProductType(dto.inapp_type);
        if (!type) {
            Engine::Debug::LogError("error in  product type = " + dto.inapp_type);
            continue;
        }
        // The catalogue's "android-cost" is the price in US dollars here (the revenue of the purchase
        // events), while the shop reads the same number as the id of its price text.
        list.push_back(InappInfo{InappKey(dto.id, dto.type), *type, static_cast<float>(dto.android_cost),
                                 dto.release_android_key, dto.name});
    }
    return list;
}

// Starts the store at most once; a later call returns at the guard.
void Purchaser::InitializeStore() {
    if (m_StoreStarted || m_StoreReady) {
        return;
    }
    std::vector<Engine::Services::StoreProductDefinition> products;
    for (const InappInfo& info : m_Config->InfoList()) {
        // An entry without a store id is not offered to the store but stays in m_Config, so
        // GetAllKeys and GetInappInfo still return it.
        if (!info.ProductId.empty()) {
            // The cast carries the number over unchanged, so the two enums must number their
            // product types alike.
            products.push_back(
                {info.ProductId, static_cast<Engine::Services::StoreProductType>(info.ProductType)});
        }
    }
    Engine::Debug::Log(Engine::Format("Try to init Purchase; products count = {0}", products.size()));
    // Set before the call, so that a listener answering from inside Initialize and leading back
    // here finds the store already started.
    m_StoreStarted = true;
    StoreSdk::Instance().Initialize(std::move(products), this);
}

void Purchaser::OnInitialized() {
    Engine::Debug::Log("Purchaser >> OnInitialized: PASS");
    // The flag goes up before the event, so handlers that query products or buy at once find the
    // store ready.
    m_StoreReady = true;
    m_OnInitializingComplete.Invoke();
}

void Purchaser::OnInitializeFailed(const std::string& reason) {
    Engine::Debug::Log("Purchaser >> OnInitializeFailed InitializationFailureReason:" + reason);
    m_InitializationFailed = true;
    m_OnInitializingFailed.Invoke();
}

void Purchaser::OnInitializeFailed(const std::string&, const std::string&) {
    Engine::Debug::LogError("OnInitializeFailed");
}

void Purchaser::Buy(const InappKey& key, std::function<void()> onComplete, std::function<void()> onFail) {
    if (m_Purchasing) {
        return;
    }
    // Stored only after the guard: until InvokeCallbacks takes them, these members hold the
    // callbacks of the running purchase, and overwriting them would report its outcome to the
    // wrong caller.
    m_OnComplete = std::move(onComplete);
    m_OnFail = std::move(onFail);
    Buy(key);
}

// Once m_Purchasing is set, there are two ways out. If the store accepts the request, the flag
// stays up until ProcessPurchase or OnPurchaseFailed answers; an unknown or unavailable product,
// or an exception, ends in InvokeCallbacks(false) at once. Without that call the flag would stay
// up and block later purchases.
void Purchaser::Buy(const InappKey& key) {
    if (m_Purchasing) {
        return;
    }
    if (!IsInitialized()) {
        Engine::Debug::LogError("BuyProductID FAIL. Not initialized.");
        return;
    }
    m_Purchasing = true;
    try {
        const InappInfo info = m_Config ? m_Config->GetInfo(key) : InappInfo{};
        const auto product = StoreSdk::Instance().WithId(info.ProductId);
        if (product && product->availableToPurchase) {
            Engine::Debug::Log(Engine::Format("Purchasing product asychronously: '{0}'", product->id));
            // Recorded before the request, because ProcessPurchase compares the delivered id with
            // it and would leave an answer arriving during the call pending.
            m_Buying = product->id;
            StoreSdk::Instance().InitiatePurchase(product->id);
            return;
        }
        Engine::Debug::LogError("BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                                "available for purchase");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("BuyProductID: FAIL. Exception during purchase. ") + e.what());
    }
    InvokeCallbacks(false);
}

void Purchaser::InvokeCallbacks(bool success) {
    // The callbacks belong to this purchase alone: taken first, so one that buys again starts afresh.
    auto onComplete = std::move(m_OnComplete);
    auto onFail = std::move(m_OnFail);
    // A moved-from std::function has an unspecified state, so the members are emptied explicitly.
    m_OnComplete = nullptr;
    m_OnFail = nullptr;
    // Cleared before anything is notified, so a handler or callback that calls Buy is not turned
    // away. The event fires first, then the callback of this purchase.
    m_Purchasing = false;
    m_Buying.clear();
    if (success) {
        Engine::Debug::Log("Invoke success");
        m_OnPurchaseComplete.Invoke();
        if (onComplete) {
            onComplete();
        }
        return;
    }
    Engine::Debug::Log(Engine::Format("Invoke fail! Event listeners: {0} Has callback: {1}",
                                      m_OnPurchaseFailed.Count(), onFail ? "True" : "False"));
    m_OnPurchaseFailed.Invoke();
    if (onFail) {
        onFail();
    }
}

void Purchaser::OnPurchaseFailed(const StoreProduct& product, const std::string& reason) {
    Engine::Debug::Log(Engine::Format("Purchase failed: {0}\n{1}", product.id, reason));
    InvokeCallbacks(false);
}

PurchaseProcessingResult Purchaser::ProcessPurchase(const StoreProduct& product) {
    if (!m_Purchasing || product.id != m_Buying) {
        // A delivery nobody is buying now (left by an earlier session, or of another product): it stays
        // pending at the store, neither consumed without its lot nor paid out as the running one.
        Engine::Debug::LogWarning("Purchaser >> a delivery of '" + product.id +
                                  "' that no purchase waits for stays pending");
        return PurchaseProcessingResult::Pending;
    }
    Engine::Debug::Log("Purchase OK: " + product.id);
    Engine::Debug::Log(Engine::Format("ProcessPurchase: PASS. Product: '{0}'", product.id));
    // From here on the purchase counts as ended, and a callback may already have started another.
    // The steps below therefore use the product passed in, not m_Buying.
    InvokeCallbacks(true);
    if (!m_OnPurchaseProcessed.Empty()) {
        m_OnPurchaseProcessed.Invoke(product, m_Config ? m_Config->GetInfo(product.id) : InappInfo{});
    }
    // Returned after the callbacks and events have run, so the game has handled the purchase
    // before the store hears that it is complete.
    return PurchaseProcessingResult::Complete;
}

InappInfo Purchaser::GetInappInfo(const InappKey& key) const {
    return m_Config ? m_Config->GetInfo(key) : InappInfo{};
}

InappInfo Purchaser::GetInappInfo(const std::string& productId) const {
    return m_Config ? m_Config->GetInfo(productId) : InappInfo{};
}

std::optional<StoreProduct> Purchaser::GetProduct(const InappKey& key) const {
    return GetProduct(GetInappInfo(key).ProductId);
}

std::optional<StoreProduct> Purchaser::GetProduct(const std::string& productId) const {
    return IsInitialized() ? StoreSdk::Instance().WithId(productId) : std::nullopt;
}

std::vector<InappKey> Purchaser::GetAllKeys() const {
    std::vector<InappKey> keys;
    if (m_Config) {
        for (const InappInfo& info : m_Config->InfoList()) {
            keys.push_back(info.Key);
        }
    }
    return keys;
}

// False has three causes: the store is not ready, it does not know the product, or the product has
// no receipt. Callers who must tell them apart should check IsInitialized first.
bool Purchaser::WasBought(const InappKey& key) const {
    if (!IsInitialized()) {
        Engine::Debug::Log("StoreController not init");
        return false;
    }
    const std::string id = GetInappInfo(key).ProductId;
    const auto product = StoreSdk::Instance().WithId(id);
    if (!product) {
        Engine::Debug::Log("product - " + id + " == null");
        return false;
    }
    return product->hasReceipt;
}

std::optional<std::string> Purchaser::SubscribedInfo(const InappKey& key) const {
    if (!IsInitialized()) {
        Engine::Debug::Log("StoreController not init");
        return std::nullopt;
    }
    const std::string id = GetInappInfo(key).ProductId;
    const auto product = StoreSdk::Instance().WithId(id);
    if (!product) {
        Engine::Debug::Log("product - " + id + " == null");
        return std::nullopt;
    }
    if (!product->hasReceipt) {
        Engine::Debug::Log("product - " + id + " not subscribed");
        return std::nullopt;
    }
    Engine::Debug::Log("product - " + id + " subscribed");
    return product->receipt;
}

// Uses the store's price when it can, and the catalogue's cost when offline, before the store is
// ready, or when the store does not know the product.
std::string Purchaser::GetPrice(const InappKey& key) const {
    const InappInfo info = GetInappInfo(key);
    if (Common::Internet::NoInternetController::HasInternet() && IsInitialized()) {
        if (const auto product = StoreSdk::Instance().WithId(info.ProductId)) {
            const double rounded = RoundHalfToEven(product->localizedPrice, 2);
            // Tested on the rounded price, so 4.999 becomes 5 and prints as "5 $" rather than
            // "5.00 $", while 4.99 prints as "4.99 $".
            const bool whole = std::floor(rounded) == rounded;
            return Number(rounded, whole ? 0 : 2) + " " + GetLocalizedCurrencySign(product->isoCurrencyCode);
        }
    }
    const double cost = info.CostInUSD;
    return Number(cost, std::floor(cost) == cost ? 0 : 2) + " $";
}

// Four dollar currencies share the "$" sign; another code is returned as it is, so a price in
// euros reads "4.99 EUR".
std::string Purchaser::GetLocalizedCurrencySign(const std::string& code) {
    return code == "USD" || code == "HKD" || code == "MOP" || code == "SGD" ? "$" : code;
}

std::string Purchaser::GetAndroidProductId(const Core::Shop::Data::ProductDto& product) {
    return product.release_android_key;
}

std::string Purchaser::GetIosProductId(const Core::Shop::Data::ProductDto& product) {
    return product.release_ios_key;
}

void Purchaser::RestorePurchases() {
    if (!IsInitialized()) {
        Engine::Debug::Log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // Restoring is the other platforms' store extension; this build has none.
    Engine::Debug::Log("RestorePurchases FAIL. Not supported on this platform. Current = " +
                       Engine::Application::platform());
}

} // namespace Common::Purchaser
