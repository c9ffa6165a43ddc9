/*
 * Fills the shop's lots, indexes the window's module views by key and passes clicks on.
 * ShopWindow::Init has to run before a module can be looked up; the module then yields its lot
 * views, and each lot's Init stores the buy action that a click will run. The close button goes
 * another way, through the signal producer that the window shares. References that resolve to
 * nothing are skipped, so the remaining parts are still filled.
 */
#include "App/Core/Shop/View/ShopViews.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"

namespace V = Core::Shop::View;

DIGSITE_TYPE(Core::Shop::View::ShopLotView, "Core.Shop.View.ShopLotView")
    .Field("m_Image", &V::ShopLotView::m_Image)
    .Field("m_BuyButton", &V::ShopLotView::m_BuyButton)
    .Field("m_Price", &V::ShopLotView::m_Price)
    .Field("m_CurrencyImage", &V::ShopLotView::m_CurrencyImage);
DIGSITE_TYPE(Core::Shop::View::ShopModuleView, "Core.Shop.View.ShopModuleView")
    .Field("m_ShopLotViews", &V::ShopModuleView::m_ShopLotViews)
    .Field("m_Key", &V::ShopModuleView::m_Key);
DIGSITE_TYPE(Core::Shop::View::ShopWindow, "Core.Shop.View.ShopWindow")
    .Field("m_CloseButton", &V::ShopWindow::m_CloseButton);

namespace Core::Shop::View {

void ShopLotView::Init(const Engine::UI::SpritePtr& picture, const std::string& price,
                       const Engine::UI::SpritePtr& currency, std::function<void(int32_t)> buy, int32_t id) {
    if (auto* image = m_Image.Get(); image && picture) {
        image->SetSprite(picture);
    }
    if (auto* text = m_Price.Get()) {
        text->SetText(price);
    }
    if (auto* image = m_CurrencyImage.Get(); image && currency) {
        image->SetSprite(currency);
    }
    m_BuyAction = std::move(buy);
    m_Id = id;
    // The listener reads m_BuyAction and m_Id at click time, so one is enough: after Init with id
    // 3 and again with id 7, a click calls buy(7) once.
    if (auto* button = m_BuyButton.Get(); button && !m_Click.Connected()) {
        m_Click = button->onClick().AddListener([this] {
            if (m_BuyAction) {
                m_BuyAction(m_Id);
            }
        });
    }
}

// Switches off the image's whole object. Init sets only the sprite, so a later Init does not bring
// the picture back.
void ShopLotView::DisableCurrencyImage() {
    if (auto* image = m_CurrencyImage.Get()) {
        image->gameObject().SetActive(false);
    }
}

std::vector<ShopLotView*> ShopModuleView::GetShopLotViews() const {
    std::vector<ShopLotView*> views;
    // Empty references are dropped, so positions can shift: {A, none, C} gives {A, C}, with C at
    // index 1.
    for (const auto& view : m_ShopLotViews) {
        if (auto* v = view.Get()) {
            views.push_back(v);
        }
    }
    return views;
}

void ShopModuleView::DisableCurrencyImage() {
    for (ShopLotView* view : GetShopLotViews()) {
        view->DisableCurrencyImage();
    }
}

ShopWindow::ShopWindow()
    : m_SignalEventsProducer(std::make_shared<App::Core::Windows::Runtime::Common::SignalEventsProducer>()) {}

void ShopWindow::Awake() {
    if (auto* button = m_CloseButton.Get()) {
        m_Close = button->onClick().AddListener([this] { m_SignalEventsProducer->ProduceCloseSignal(); });
    }
}

void ShopWindow::Init() {
    // Emptied first, or a repeated call would report the views it already holds as duplicates.
    m_ShopModuleViews.clear();
    for (ShopModuleView* view : gameObject().GetComponentsInChildren<ShopModuleView>(true)) {
        // emplace keeps the entry already there, so the first view found under a key wins and a
        // later one is only logged.
        if (!m_ShopModuleViews.emplace(view->GetKey(), Engine::Ref<ShopModuleView>(view)).second) {
            Engine::Debug::LogError("[ShopWindow] a second module view with key=" + view->GetKey() + " is left out");
        }
    }
}

Common::Utils::Result<IShopModuleView*> ShopWindow::GetShopModuleView(const std::string& key) const {
    const auto it = m_ShopModuleViews.find(key);
    // An unknown key and a view that no longer resolves give the same answer: null with a false
    // flag.
    IShopModuleView* view = it == m_ShopModuleViews.end() ? nullptr : it->second.Get();
    return {view, view != nullptr};
}

void ShopWindow::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

} // namespace Core::Shop::View
