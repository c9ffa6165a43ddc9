/*
 * Shows the carried ore as priced rows with a total, and holds the price sum that the controller
 * pays out. Configure must come first, since it supplies the price source, the row factory and the
 * currency format that Reconfigure and UpdateCurrencyView rely on. Reconfigure then rebuilds the
 * view from the bag's slots, using the same wrap-around arithmetic as the payout. Clicks leave by
 * two ways: sell as a bus event, close through ClickClose. The button listeners exist only between
 * OnEnable and OnDisable.
 */
#include "Core/Ore/Sell/SellOresWindow.h"

#include "Common/EventManager/EventManager.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/OreConfig.h"
#include "Core/Ore/Sell/OrePayout.h"
#include "Core/Tech/UI/AddressableUIAttribute.h"
#include "Core/Tech/UI/UIController.h"
#include "Localization/Runtime/LocalizedString.h"
#include "engine/core/Format.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"

using Core::Ore::Sell::SellOreElementUI;
using Core::Ore::Sell::SellOresAdsPanel;
using Core::Ore::Sell::SellOresWindow;

DIGSITE_TYPE(Core::Ore::Sell::SellOreElementUI, "Core.Ore.Sell.SellOreElementUI")
    .Marker(Core::Tech::UI::AddressableUIAttribute{"UI/Ore/Sell/Element"})
    .Field("m_Title", &SellOreElementUI::m_Title)
    .Field("m_Count", &SellOreElementUI::m_Count)
    .Field("m_Price", &SellOreElementUI::m_Price)
    .Field("m_Sum", &SellOreElementUI::m_Sum);
DIGSITE_TYPE(Core::Ore::Sell::SellOresAdsPanel, "Core.Ore.Sell.SellOresAdsPanel")
    .Field("m_ShortAdsButton", &SellOresAdsPanel::m_ShortAdsButton)
    .Field("m_RewardAdsButton", &SellOresAdsPanel::m_RewardAdsButton);
DIGSITE_TYPE(Core::Ore::Sell::SellOresWindow, "Core.Ore.Sell.SellOresWindow")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("m_Container", &SellOresWindow::m_Container)
    .Field("m_Sell", &SellOresWindow::m_Sell)
    .Field("m_Close", &SellOresWindow::m_Close)
    .Field("m_Currency", &SellOresWindow::m_Currency)
    .Field("m_TotalTransform", &SellOresWindow::m_TotalTransform)
    .Field("m_Total", &SellOresWindow::m_Total)
    .Field("m_AdsPanel", &SellOresWindow::m_AdsPanel)
    .Field("m_ScrollRect", &SellOresWindow::m_ScrollRect);

namespace Core::Ore::Sell {

namespace {
// An unassigned label is skipped, so the setters can be called on a partly wired view.
void SetTextOf(const Engine::Ref<Engine::UI::Text>& ref, const std::string& value) {
    if (auto* text = ref.Get()) {
        text->SetText(value);
    }
}
} // namespace

// Three pieces at 40 and two at 150 give 120 + 300 = 420. With a null ores every lookup fails and
// the result is 0.
int32_t CalculateMoneyCount(const Core::Ore::Inventory::Data::OreInventorySave::SlotMap& slots,
                            const Core::Ore::OreConfigController* ores) {
    int64_t total = 0;
    for (const auto& [id, count] : slots) {
        if (const auto* ore = ores ? ores->Find(id) : nullptr) {
            // The cast comes before the multiplication; two 32-bit operands would overflow before
            // the result was widened.
            total += static_cast<int64_t>(count) * ore->price;
        }
    }
    return WrapToInt32(total);
}

void SellOreElementUI::SetTitle(const std::string& title) {
    SetTextOf(m_Title, title);
}
void SellOreElementUI::SetCount(int32_t count) {
    SetTextOf(m_Count, std::to_string(count));
}
void SellOreElementUI::SetPrice(int32_t price) {
    SetTextOf(m_Price, std::to_string(price));
}
void SellOreElementUI::SetSum(int32_t sum) {
    SetTextOf(m_Sum, std::to_string(sum) + "$");
}

// Both old connections are dropped first, so calling this again replaces the actions instead of
// stacking them, and a button that is now missing leaves no old action behind.
void SellOresAdsPanel::SetActions(std::function<void()> shortAction, std::function<void()> rewardAction) {
    m_Short.Disconnect();
    m_Reward.Disconnect();
    if (auto* button = m_ShortAdsButton.Get()) {
        m_Short = button->onClick().AddListener(std::move(shortAction));
    }
    if (auto* button = m_RewardAdsButton.Get()) {
        m_Reward = button->onClick().AddListener(std::move(rewardAction));
    }
}

SellOresWindow::SellOresWindow()
    : m_SignalEvents(std::make_shared<App::Core::Windows::Runtime::Common::SignalEventsProducer>()) {}

void SellOresWindow::SetActive(bool isActive) {
    if (IsAlive()) {
        gameObject().SetActive(isActive);
    }
}

// The format text is resolved once here and reused for each gold update. The pointer to the ore
// configuration is not owned and has to outlive its use by the window.
void SellOresWindow::Configure(Core::Tech::UI::UIController* uiController, const Core::Ore::OreConfigController* ores) {
    m_UIController = Engine::Ref<Core::Tech::UI::UIController>(uiController);
    m_Ores = ores;
    m_CurrencyFormat = TarnPlugins::Localization::LocalizedString("general", "sellOreWindow/money").ToString();
    SetActive(false);
}

// Title and price are filled in by the callback, whereas count and sum come from Reconfigure on
// each pass. Without a container the row goes under the window itself.
SellOreElementUI* SellOresWindow::GetOrCreate(int32_t oreId) {
    Engine::Transform* parent = m_Container ? &m_Container->transform() : &transform();
    return m_Elements.GetOrCreate(oreId, m_UIController.Get(), parent, [&](SellOreElementUI& row) {
        if (const auto* ore = m_Ores ? m_Ores->Find(oreId) : nullptr) {
            row.SetTitle(ore->view.localization_key.ToString());
            row.SetPrice(ore->price);
        }
    });
}

// A row that could not be made is skipped on screen, but its ore still counts towards the total.
void SellOresWindow::Reconfigure(const Core::Ore::Inventory::Data::OreInventorySave::SlotMap& slots) {
    int64_t total = 0;
    for (const auto& [id, count] : slots) {
        auto* row = GetOrCreate(id);
        if (row) {
            // A row hidden by an earlier pass has to be switched on again when its ore returns.
            row->gameObject().SetActive(true);
            row->SetCount(count);
        }
        if (const auto* ore = m_Ores ? m_Ores->Find(id) : nullptr) {
            // Each row is wrapped, and the total is wrapped again below. Wrapping is arithmetic
            // modulo 2^32, so the total still equals CalculateMoneyCount for the same slots and
            // prices. For example, 3 at 1,500,000,000 is 4,500,000,000, shown as 205,032,704.
            const int32_t sum = WrapToInt32(static_cast<int64_t>(count) * ore->price);
            if (row) {
                row->SetSum(sum);
            }
            total += sum;
        }
    }
    m_Elements.HideAbsent(slots);
    if (auto* block = m_TotalTransform.Get()) {
        // Rows created above can land after the total block, so it is moved back to the end.
        block->transform().SetAsLastSibling();
    }
    SetTextOf(m_Total, std::to_string(WrapToInt32(total)) + "$");
    ScrollToTop();
}

void SellOresWindow::UpdateCurrencyView(int64_t gold) {
    SetTextOf(m_Currency, Engine::Format(m_CurrencyFormat, gold));
}

void SellOresWindow::ScrollToTop() {
    if (auto* scroll = m_ScrollRect.Get()) {
        scroll->SetVerticalNormalizedPosition(1);
    }
}

void SellOresWindow::OnEnable() {
    if (auto* sell = m_Sell.Get()) {
        // The sell click captures nothing and goes over the bus, so the window needs no link to
        // the controller that performs the sale.
        m_OnSell = sell->onClick().AddListener([] {
            if (TemplateEvents::EventManager::Registered()) {
                TemplateEvents::EventManager::Trigger<Core::Ore::Data::Events::OnSellAllOresButtonClick>();
            }
        });
    }
    if (auto* close = m_Close.Get()) {
        m_OnClose = close->onClick().AddListener([this] { ClickClose.Invoke(); });
    }
    // Reconfigure already scrolls, but on opening it runs before the window is shown, so the
    // scroll is repeated from the first Update.
    m_ScrollPending = true;
}

// Clearing the flag keeps a window hidden before its first Update from carrying the request over.
void SellOresWindow::OnDisable() {
    m_OnSell.Disconnect();
    m_OnClose.Disconnect();
    m_ScrollPending = false;
}

// The flag is reset at once, so the list is scrolled once per showing and the player can move it
// afterwards.
void SellOresWindow::Update() {
    if (m_ScrollPending) {
        m_ScrollPending = false;
        ScrollToTop();
    }
}

} // namespace Core::Ore::Sell
