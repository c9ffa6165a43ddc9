#pragma once
// Upgrades: every upgradeable item (battery, flashlight, jetpack, shovel, ore inventory) is an entity keyed
// by its index. The upgrade window shows a row per item and sells the next level for gold; each purchase is
// announced with OnUpgrade. The first bought level ends the upgrade tutorial (saved). A new location puts
// every item back to level 0.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Core/Upgrades/Data/Interfaces/IUpgradeEntity.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace TemplateEvents {
class IEventManager;
}
namespace ResourceManager {
class AssetLoader;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::Tech::UI {
class UIController;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace App::Core::Currency::External {
class GoldCurrencyController;
}
namespace Core::Health::Data::Events {
class DynamicBuyButtonInfo;
}
namespace Core::Upgrades::Data {
class UpgradeSave;
}

namespace Core::UI {
class MainWindowController;
}

namespace Core::Upgrades {

class UpgradeWindow;
struct UpgradeRowData;

class UpgradeController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr const char* kWindowKey = "UI/Upgrade/Window";
    // Six bought levels fill a row's bar.
    static constexpr float kProgressSteps = 6;

    UpgradeController();
    ~UpgradeController() override;
    void Init() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsTutorEnd() const;
    void SetIsTutorEnd();
    // Any item above level 0.
    [[nodiscard]] bool GetIsLevelUpgrade() const;
    // The icon of the current level of the first item with the index; none when there is none.
    [[nodiscard]] Engine::UI::SpritePtr GetSprite(int32_t index) const;
    void UpdateBuyInfo(const Core::Health::Data::Events::DynamicBuyButtonInfo& info);
    // Opens the window with the gold and the rows current.
    void Open();
    void Close();
    // A row's buy tap: spends the price and raises the level, or does nothing.
    void Buy(int32_t index);
    [[nodiscard]] Data::Interfaces::IUpgradeEntity* Entity(int32_t index) const;
    [[nodiscard]] UpgradeWindow* Window() const { return m_UpgradeWindow.Get(); }

    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Engine::Ref<Core::Tech::UI::UIController> m_UIController;
    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    std::vector<Data::Interfaces::IUpgradeEntity*> m_Entities;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Engine::Ref<UpgradeWindow> m_UpgradeWindow;
    // The HUD, whose "Upgrade" button opens the window as the garage does.
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    // The saved record; a test may hand one in before Init.
    Data::UpgradeSave* m_Save = nullptr;

private:
    void BuildMap();
    [[nodiscard]] std::vector<UpgradeRowData> RowData() const;
    void RefreshWindow();
    void OnLocationChange();

    // Index and entity, in the list's order, one per index.
    std::vector<std::pair<int32_t, Data::Interfaces::IUpgradeEntity*>> m_Upgrades;
    std::unique_ptr<Data::UpgradeSave> m_Fallback;
    Engine::ScopedConnection m_OnBuyClick;
    Engine::ScopedConnection m_CloseClick;
    Engine::ScopedConnection m_HudButton;
    bool m_Subscribed = false;
};

} // namespace Core::Upgrades
