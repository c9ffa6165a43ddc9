/*
 * Sells upgrade levels for gold and keeps the upgrade window in step with the items. Init indexes
 * the injected entities, builds the window's rows, connects the taps and bus events, and then
 * settles the tutorial flag. A purchase runs from the row's tap through OnBuyClick to Buy, which
 * spends gold, raises the level, refreshes or opens the window and announces OnUpgrade. Levels
 * live in the entities, not here, so RowData reads them afresh for a refresh. Lookups and loops go
 * through m_Upgrades, which is empty until BuildMap has run.
 */
#include "Core/Upgrades/UpgradeController.h"

#include <typeinfo>

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "App/Core/Windows/Custom/WindowsExtensions.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Tech/UI/UIController.h"
#include "Core/Upgrades/Data/Events/UpgradeEvent.h"
#include "Core/Upgrades/Data/UpgradeSave.h"
#include "Core/Upgrades/Signals/UpgradeSignals.h"
#include "Core/Upgrades/UpgradeWindow.h"
#include "Korvex/Scripts/Stage.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/assets/Asset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"

using App::Core::Investment::WindowService::FastWindow;
using App::Core::Investment::WindowService::ProxyWindowFeaturesController;
using Core::Upgrades::UpgradeController;

// Init relies on the injected fields below; m_Save is not among them, so Init loads it itself.
DIGSITE_TYPE(Core::Upgrades::UpgradeController, "Core.Upgrades.UpgradeController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase,
                              ProxyWindowFeaturesController>(300))
    .Field("m_WindowsManager", &UpgradeController::m_WindowsManager, Tessel::Inject{})
    .Field("m_UIController", &UpgradeController::m_UIController, Tessel::Inject{})
    .Field("m_GoldCurrencyController", &UpgradeController::m_GoldCurrencyController, Tessel::Inject{})
    .Field("m_EventManager", &UpgradeController::m_EventManager, Tessel::Inject{})
    .Field("m_Entities", &UpgradeController::m_Entities, Tessel::Inject{})
    .Field("m_AssetLoader", &UpgradeController::m_AssetLoader, Tessel::Inject{})
    .Field("m_SaveLoadController", &UpgradeController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_UpgradeWindow", &UpgradeController::m_UpgradeWindow, FastWindow(UpgradeController::kWindowKey))
    .Field("m_MainWindowController", &UpgradeController::m_MainWindowController, Tessel::Inject{});

namespace Core::Upgrades {

using Data::Interfaces::IUpgradeEntity;

// Defined here because m_Fallback needs the complete UpgradeSave, which the header only declares.
UpgradeController::UpgradeController() = default;
UpgradeController::~UpgradeController() = default;

void UpgradeController::Init() {
    // Comes first, because RowData and GetIsLevelUpgrade below read the map.
    BuildMap();
    if (auto* window = m_UpgradeWindow.Get()) {
        if (auto* factory = m_UIController.Get()) {
            // Creates the rows only; their texts, icons and bars are filled by RefreshWindow when
            // the window opens.
            window->BuildRows(*factory, RowData());
        }
        m_OnBuyClick = window->OnBuyClick.Connect([this](int32_t index) { Buy(index); });
        m_CloseClick = window->CloseClick.Connect([this] { Close(); });
    }
    auto* hud = m_MainWindowController.Get();
    auto* block = hud ? hud->GetPlayerInputBlock() : nullptr;
    if (auto* button = block ? block->ShovelUpgrade.Get() : nullptr) {
        m_HudButton = button->onClick().AddListener([this] { Open(); });
    }
    // The flag keeps a second Init from subscribing twice and tells OnDestroy whether there is
    // anything to undo.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<UpgradeWindowOpen>(this, [this] { Open(); });
        // Gold can change while the window is open, so the amount follows the event; the rows
        // don't depend on it.
        m_EventManager->Subscribe<App::Core::Currency::External::OnCurrencyValueChange, int64_t>(
            this, [this](const int64_t& gold) {
                if (auto* window = m_UpgradeWindow.Get()) {
                    window->SetMoney(gold);
                }
            });
        m_EventManager->Subscribe<Core::Locations::Signals::OnLocationChange, int32_t>(
            this, [this](const int32_t&) { OnLocationChange(); });
    }
    // A record handed in beforehand is kept, and nothing is loaded.
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::UpgradeSave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[UpgradeController] no UpgradeSave: the tutorial flag is kept for this run only");
        m_Fallback = std::make_unique<Data::UpgradeSave>();
        m_Save = m_Fallback.get();
    }
    // An item above level 0 is taken as proof of a purchase, so the tutorial counts as ended; with
    // all items at 0 it stays open. The request is cleared afterwards, so it is answered once.
    if (m_Save->is_need_check) {
        m_Save->is_tutor_end = GetIsLevelUpgrade();
    }
    m_Save->is_need_check = false;
}

void UpgradeController::OnDestroy() {
    m_OnBuyClick.Disconnect();
    m_CloseClick.Disconnect();
    m_HudButton.Disconnect();
    // The bus is checked for being live before the pointer is used, so one destroyed earlier is
    // not called.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<UpgradeWindowOpen>(this);
        m_EventManager->UnSubscribe<App::Core::Currency::External::OnCurrencyValueChange>(this);
        m_EventManager->UnSubscribe<Core::Locations::Signals::OnLocationChange>(this);
    }
}

void UpgradeController::BuildMap() {
    m_Upgrades.clear();
    for (IUpgradeEntity* entity : m_Entities) {
        if (!entity) {
            continue;
        }
        const int32_t index = entity->Index();
        // The first entity with an index keeps it: indexes 1, 2, 1 leave two entries, and the
        // third is logged and dropped. The message names the type of the holder, not of the
        // newcomer.
        if (IUpgradeEntity* first = Entity(index)) {
            const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(*first));
            Engine::Debug::LogError(Engine::Format("{0} already added for {1}", index,
                                                   type ? type->key : Engine::Reflect::DottedCxxName(typeid(*first))));
            continue;
        }
        m_Upgrades.emplace_back(index, entity);
    }
}

// Null for an unknown index, which Buy and GetSprite check for and BuildMap takes as a free index.
IUpgradeEntity* UpgradeController::Entity(int32_t index) const {
    for (const auto& [key, entity] : m_Upgrades) {
        if (key == index) {
            return entity;
        }
    }
    return nullptr;
}

std::vector<UpgradeRowData> UpgradeController::RowData() const {
    std::vector<UpgradeRowData> rows;
    rows.reserve(m_Upgrades.size());
    for (const auto& [index, entity] : m_Upgrades) {
        UpgradeRowData row;
        row.index = index;
        row.record = entity->CurrentUpgradeWindowConfig();
        row.icon = GetSprite(index);
        const int32_t level = entity->GetActualLevel();
        // Level 3 gives 3 / 6 = 0.5; above level 6 the value passes 1 and SetProgress clamps it.
        row.progress = level <= 0 ? 0.0f : static_cast<float>(level) / kProgressSteps;
        rows.push_back(std::move(row));
    }
    return rows;
}

Engine::UI::SpritePtr UpgradeController::GetSprite(int32_t index) const {
    IUpgradeEntity* entity = Entity(index);
    if (!entity || !m_AssetLoader) {
        return nullptr;
    }
    // The icon belongs to the current level, so RowData looks it up again whenever the rows are
    // refreshed.
    const std::string key = entity->CurrentConfig().m_IconKey;
    if (key.empty()) {
        return nullptr;
    }
    auto loaded = m_AssetLoader->LoadSync<Engine::Assets::SpriteAsset>(key);
    if (!loaded.IsExist() || !loaded.Object()) {
        return nullptr;
    }
    return Engine::UI::Sprites::FromFile(key, loaded.Object()->path());
}

bool UpgradeController::GetIsLevelUpgrade() const {
    for (const auto& entry : m_Upgrades) {
        if (entry.second->GetActualLevel() > 0) {
            return true;
        }
    }
    return false;
}

bool UpgradeController::IsTutorEnd() const {
    return m_Save && m_Save->is_tutor_end;
}

// The event goes out on each call, even when the flag was already set or there is no record.
void UpgradeController::SetIsTutorEnd() {
    if (m_Save) {
        m_Save->is_tutor_end = true;
    }
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnUpgradeTutorialEnd>();
    }
}

void UpgradeController::UpdateBuyInfo(const Core::Health::Data::Events::DynamicBuyButtonInfo& info) {
    if (auto* window = m_UpgradeWindow.Get()) {
        window->UpdateBuyInfo(info);
    }
}

void UpgradeController::RefreshWindow() {
    auto* window = m_UpgradeWindow.Get();
    if (!window) {
        return;
    }
    auto* gold = m_GoldCurrencyController.Get();
    window->SetMoney(gold ? gold->GetValue() : 0);
    window->Refresh(RowData());
}

void UpgradeController::Open() {
    // Refreshed before opening so the window does not appear with the previous rows.
    RefreshWindow();
    App::Core::Windows::Custom::WindowsExtensions::SafeOpen(m_WindowsManager, kWindowKey);
}

void UpgradeController::Close() {
    App::Core::Windows::Custom::WindowsExtensions::SafeClose(m_WindowsManager, kWindowKey);
}

void UpgradeController::Buy(int32_t index) {
    IUpgradeEntity* entity = Entity(index);
    if (!entity || !entity->CanBeUpdated()) {
        return;
    }
    auto* gold = m_GoldCurrencyController.Get();
    // Last of the checks, because Spend takes the gold; a false result leaves the level alone. The
    // price must be read before the level rises: with prices 100 and 250, buying from level 0
    // costs 100 and the row then shows 250.
    if (!gold || !gold->Spend(entity->CurrentConfig().m_Price)) {
        return;
    }
    entity->UpgradeCurrentLevel();
    // Read after the upgrade, so the event carries the new level.
    const std::string analytics = entity->Analytics();
    const int32_t level = entity->CurrentLevel();
    // The purchase is made in the open window: it shows the new rows and money, and is opened only when
    // it is not the window on top (a second opening of the top window is refused with a complaint).
    const bool onTop = m_WindowsManager && m_WindowsManager->Peek().TopWindowKey() == kWindowKey;
    if (onTop) {
        RefreshWindow();
    } else {
        Open();
    }
    if (m_EventManager) {
        m_EventManager->TriggerEvent<Data::Events::OnUpgrade, Data::Events::UpgradeEvent>(Data::Events::UpgradeEvent(analytics, level));
    }
}

// The saved tutorial flag stays as it is, and the rows are not redrawn until the next refresh,
// such as the one in Open.
void UpgradeController::OnLocationChange() {
    for (const auto& entry : m_Upgrades) {
        entry.second->Reset();
    }
}

} // namespace Core::Upgrades
