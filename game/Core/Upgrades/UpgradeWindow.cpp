/*
 * Keeps one row view per upgrade index and fills the rows, money text and buy buttons with what
 * UpgradeController passes in. BuildRows has to run first, since Refresh only writes to rows that
 * exist. Taps travel the other way: a row's OnBuy becomes OnBuyClick with the row's index and the
 * close button becomes CloseClick, both handled by the controller. The window itself neither
 * spends gold nor changes a level.
 */
#include "Core/Upgrades/UpgradeWindow.h"

#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Tech/UI/UIController.h"
#include "Core/Upgrades/DynamicBuyButton.h"
#include "Core/Upgrades/UpgradeElementUI.h"
#include "Localization/Runtime/LocalizedString.h"
#include "engine/core/Format.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using Core::Upgrades::UpgradeWindow;

DIGSITE_TYPE(Core::Upgrades::UpgradeWindow, "Core.Upgrades.UpgradeWindow")
    .Base<App::Core::Windows::Runtime::Components::SimpleWindowGraphics>()
    .Field("m_Close", &UpgradeWindow::m_Close)
    .Field("m_Currency", &UpgradeWindow::m_Currency)
    .Field("m_Container", &UpgradeWindow::m_Container)
    .Field("m_DynamicBuyButtons", &UpgradeWindow::m_DynamicBuyButtons);

namespace Core::Upgrades {

namespace {
std::string Localized(const std::string& key) {
    // An empty key, as in a default record, gives empty text without a lookup.
    return key.empty() ? std::string() : TarnPlugins::Localization::LocalizedString("general", key).ToString();
}
} // namespace

void UpgradeWindow::Awake() {
    SimpleWindowGraphics::Awake();
    if (m_Close) {
        m_CloseClick = m_Close->onClick().AddListener([this] { CloseClick.Invoke(); });
    }
}

void UpgradeWindow::OnDestroy() {
    m_CloseClick.Disconnect();
    for (auto& row : m_Rows) {
        row.buy.Disconnect();
    }
}

void UpgradeWindow::BuildRows(Core::Tech::UI::UIController& factory, const std::vector<UpgradeRowData>& rows) {
    Engine::Transform* parent = m_Container ? &m_Container->gameObject().transform() : &transform();
    for (const auto& data : rows) {
        // An index that already has a row is skipped, so building twice adds no second one.
        if (Row(data.index)) {
            continue;
        }
        auto* view = factory.Create<UpgradeElementUI>(parent);
        if (!view) {
            continue;
        }
        // Rows are named by index, so each has its own path ("UpgradeElement1" for the shovel).
        view->gameObject().SetName("UpgradeElement" + std::to_string(data.index));
        RowEntry row;
        row.index = data.index;
        row.view = Engine::Ref<UpgradeElementUI>(view);
        // Captured by value, because data refers into the caller's list, which may be gone when
        // the tap comes.
        const int32_t index = data.index;
        row.buy = view->OnBuy.Connect([this, index] { OnBuyClick.Invoke(index); });
        m_Rows.push_back(std::move(row));
    }
}

void UpgradeWindow::Refresh(const std::vector<UpgradeRowData>& rows) {
    for (const auto& data : rows) {
        // Matched by index, not position; a row without data keeps its last contents.
        auto* view = Row(data.index);
        if (!view) {
            continue;
        }
        view->SetPrice(data.record.m_Price);
        view->SetIcon(data.icon);
        view->SetProgress(data.progress);
        view->SetTitle(Localized(data.record.m_TitleKey));
        // The localized tip is itself a format string: "{0} to {1}" with from 10 and to 15 shows
        // "10 to 15".
        view->SetHint(Engine::Format(Localized(data.record.m_TipKey), data.record.m_From, data.record.m_To));
    }
}

void UpgradeWindow::SetMoney(int64_t gold) {
    if (m_Currency) {
        m_Currency->SetText(Engine::Format(Localized("sellOreWindow/money"), gold));
    }
}

void UpgradeWindow::UpdateBuyInfo(const Core::Health::Data::Events::DynamicBuyButtonInfo& info) {
    for (const auto& button : m_DynamicBuyButtons) {
        // There is no early exit, so two buttons with the same key both get the text.
        if (button && button->Key() == info.m_Key) {
            button->UpdateInfo(info);
        }
    }
}

UpgradeElementUI* UpgradeWindow::Row(int32_t index) const {
    for (const auto& row : m_Rows) {
        if (row.index == index) {
            return row.view.Get();
        }
    }
    return nullptr;
}

std::vector<int32_t> UpgradeWindow::RowOrder() const {
    std::vector<int32_t> order;
    for (const auto& row : m_Rows) {
        order.push_back(row.index);
    }
    return order;
}

} // namespace Core::Upgrades
