/*
 * Registers the HUD's view types with their template fields and gives the hint and the currency
 * slot their setters. MainWindow and MainWindowUnsafe only hold references, through which
 * MainWindowController reaches the hint, the counter and other sub-views. A setter whose label or
 * icon is missing leaves that part out.
 */
#include "App/Core/UI/HudGraphics.h"

#include "Core/HudViews/HudViews.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Core::UI::Elements::HintUI, "Core.UI.Elements.HintUI")
    .Field("m_Text", &Core::UI::Elements::HintUI::m_Text);
DIGSITE_TYPE(Core::UI::CurrencySlotGraphic, "Core.UI.CurrencySlotGraphic")
    .Field("m_Icon", &Core::UI::CurrencySlotGraphic::m_Icon)
    .Field("m_Count", &Core::UI::CurrencySlotGraphic::m_Count);
DIGSITE_TYPE(Core::UI::CurrenciesGraphic, "Core.UI.CurrenciesGraphic")
    .Field("Soft", &Core::UI::CurrenciesGraphic::Soft)
    .Field("TaskViewContainer", &Core::UI::CurrenciesGraphic::TaskViewContainer);
// MainWindowController follows five of these references itself; ShovelAdsView can be reached
// through the view its MainWindow() returns.
DIGSITE_TYPE(Core::UI::MainWindow, "Core.UI.MainWindow")
    .Field("Currencies", &Core::UI::MainWindow::Currencies)
    .Field("PlayerInputBlock", &Core::UI::MainWindow::PlayerInputBlock)
    .Field("GameNotificationView", &Core::UI::MainWindow::GameNotificationView)
    .Field("HealthView", &Core::UI::MainWindow::HealthView)
    .Field("Hint", &Core::UI::MainWindow::Hint)
    .Field("ShovelAdsView", &Core::UI::MainWindow::ShovelAdsView);
DIGSITE_TYPE(Core::UI::MainWindowUnsafe, "Core.UI.MainWindowUnsafe")
    .Field("PlayerInput", &Core::UI::MainWindowUnsafe::PlayerInput)
    .Field("HealthDamageView", &Core::UI::MainWindowUnsafe::HealthDamageView);

namespace Core::UI::Elements {

void HintUI::Show(const std::string& text) {
    // The text goes in before the object is switched on, so the previous hint is not shown first.
    // Without a label the object is still switched on.
    if (auto* label = m_Text.Get()) {
        label->SetText(text);
    }
    gameObject().SetActive(true);
}

void HintUI::Hide() {
    gameObject().SetActive(false);
}

} // namespace Core::UI::Elements

namespace Core::UI {

void CurrencySlotGraphic::SetIcon(Engine::UI::SpritePtr sprite) {
    if (auto* icon = m_Icon.Get()) {
        // A null sprite is passed on too, unlike in ShopLotView::Init, which then keeps the old
        // picture.
        icon->SetSprite(std::move(sprite));
    }
}

void CurrencySlotGraphic::SetCount(const std::string& count) {
    if (auto* label = m_Count.Get()) {
        label->SetText(count);
    }
}

} // namespace Core::UI
