#pragma once
// The ore bag: pieces counted per ore id against a capacity in pieces that grows with the bag's upgrade
// level. A full bag refuses pieces; death empties it; a sale empties it for gold. Its record also keeps
// the first-sale tutorial's flags.
#include <cstdint>

#include "Core/Ore/Inventory/OreInventoryConfig.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace Core::Tech::UI {
class UIController;
}
namespace Core::Ore {
class OreConfigController;
}

namespace Core::Ore::Inventory {

class OreInventoryWindow;

class OreInventoryController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr const char* m_OreInventoryWindowName = "UI/Ore/Inventory/Window";

    void Init() override;
    void OnDestroy() override;

    // One more piece of the ore; false, and nothing changed, when the bag is full.
    bool Add(int32_t oreId);
    // The pieces carried are at least the capacity.
    [[nodiscard]] bool GetIsFullInventory() const;
    // Empties the bag and raises OnClearStorage.
    void ClearStorage();
    // Fills the window and opens it.
    void Open();
    [[nodiscard]] const Data::OreInventorySave::SlotMap& Ores() const;
    [[nodiscard]] bool IsTutorialEnd() const { return m_Save && m_Save->is_tutorial_end; }
    [[nodiscard]] bool IsNeedCheked() const { return m_Save && m_Save->is_need_check; }
    void SetIsTutorialEnd();
    void Refresh() {}
    // The capacity in force.
    [[nodiscard]] int32_t SlotsCount() const { return m_Options.slots_count; }
    void UpdateOptions();

    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    OreInventoryConfigController* m_ConfigController = nullptr;
    OreInventoryUpgradeController* m_Upgrade = nullptr;
    Core::Ore::OreConfigController* m_OreConfigController = nullptr;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Engine::Ref<Core::Tech::UI::UIController> m_UIController;
    Engine::Ref<OreInventoryWindow> m_OreInventoryWindow;
    Data::OreInventorySave* m_Save = nullptr;

private:
    void OnClickClose();

    Data::OreInventoryOptionsConfig m_Options;
    // A controller with no record carries its ore here, for this run only.
    Data::OreInventorySave m_Fallback;
    bool m_Subscribed = false;
    Engine::ScopedConnection m_OnUpdate;
    Engine::ScopedConnection m_OnClose;
};

} // namespace Core::Ore::Inventory
