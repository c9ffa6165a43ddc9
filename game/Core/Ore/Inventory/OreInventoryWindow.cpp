/*
 * Fills the bag's window and passes on its close click. Configure comes first, since it supplies
 * the UI controller, the ore table and the text pattern that Reconfigure works with. Reconfigure
 * then walks the carried ore, gets a row for each id, hides the rows no longer needed and writes
 * the total.
 */
#include "Core/Ore/Inventory/OreInventoryWindow.h"

#include "Core/Ore/OreConfig.h"
#include "Core/Tech/UI/AddressableUIAttribute.h"
#include "Core/Tech/UI/UIController.h"
#include "Localization/Runtime/LocalizedString.h"
#include "engine/core/Format.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"

using Core::Ore::Inventory::OreInventoryElementUI;
using Core::Ore::Inventory::OreInventoryWindow;

DIGSITE_TYPE(Core::Ore::Inventory::OreInventoryElementUI, "Core.Ore.Inventory.OreInventoryElementUI")
    .Marker(Core::Tech::UI::AddressableUIAttribute{"UI/Ore/Inventory/Element"})
    .Field("m_Title", &OreInventoryElementUI::m_Title)
    .Field("m_Count", &OreInventoryElementUI::m_Count);
DIGSITE_TYPE(Core::Ore::Inventory::OreInventoryWindow, "Core.Ore.Inventory.OreInventoryWindow")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("m_Container", &OreInventoryWindow::m_Container)
    .Field("m_Close", &OreInventoryWindow::m_Close)
    .Field("m_Total", &OreInventoryWindow::m_Total);

namespace Core::Ore::Inventory {

void OreInventoryElementUI::SetTitle(const std::string& title) {
    if (auto* text = m_Title.Get()) {
        text->SetText(title);
    }
}

void OreInventoryElementUI::SetCount(int32_t count) {
    if (auto* text = m_Count.Get()) {
        text->SetText(std::to_string(count));
    }
}

// The producer is made with the window, so SignalEvents() has an object to return even before
// Configure.
OreInventoryWindow::OreInventoryWindow()
    : m_SignalEvents(std::make_shared<App::Core::Windows::Runtime::Common::SignalEventsProducer>()) {}

void OreInventoryWindow::SetActive(bool isActive) {
    if (IsAlive()) {
        gameObject().SetActive(isActive);
    }
}

// The translated pattern is read once and kept, so a change of language reaches the total only
// after another Configure.
void OreInventoryWindow::Configure(Core::Tech::UI::UIController* uiController,
                                   const Core::Ore::OreConfigController* ores) {
    m_UIController = Engine::Ref<Core::Tech::UI::UIController>(uiController);
    m_Ores = ores;
    m_TotalFormat = TarnPlugins::Localization::LocalizedString("general", "inventory/total").ToString();
}

// Rows go under m_Container, or directly under the window when none is set. An id that the ore
// table doesn't know still gets its row, but no title is written to it.
OreInventoryElementUI* OreInventoryWindow::GetOrCreate(int32_t oreId) {
    Engine::Transform* parent = m_Container ? &m_Container->transform() : &transform();
    return m_Elements.GetOrCreate(oreId, m_UIController.Get(), parent, [&](OreInventoryElementUI& row) {
        if (const auto* ore = m_Ores ? m_Ores->Find(oreId) : nullptr) {
            row.SetTitle(ore->view.localization_key.ToString());
        }
    });
}

void OreInventoryWindow::Reconfigure(const Data::OreInventorySave::SlotMap& slots, int32_t slotsCount) {
    int64_t total = 0;
    for (const auto& [id, count] : slots) {
        total += count;
        // The count is already in the total at this point, so a row that can't be made doesn't
        // make the total wrong.
        if (auto* row = GetOrCreate(id)) {
            // The row may have been hidden by an earlier call in which this ore was absent.
            row->gameObject().SetActive(true);
            row->SetCount(count);
        }
    }
    // Ore 3 shown last time but missing from the slots now has its row hidden, not left with its
    // old count.
    m_Elements.HideAbsent(slots);
    if (auto* text = m_Total.Get()) {
        text->SetText(Engine::Format(m_TotalFormat, total, slotsCount));
    }
}

// Connected here and cut in OnDisable, so a window that is switched off raises no ClickClose.
void OreInventoryWindow::OnEnable() {
    if (auto* close = m_Close.Get()) {
        m_OnClose = close->onClick().AddListener([this] { ClickClose.Invoke(); });
    }
}

void OreInventoryWindow::OnDisable() {
    m_OnClose.Disconnect();
}

} // namespace Core::Ore::Inventory
