/*
 * Declares the controller that holds a location's big-treasure progress and the small popup it
 * drives. Callers use GetBigObject to look up a treasure and Collect to offer it, while finds
 * arrive as a bus event and digs through each checker's signal. Progress is written through
 * m_Save, so Initing has to run before treasures are dug or taken.
 */
#pragma once
// The location's big treasures: loads or creates their record entries for the current location, shows the
// found popup once per treasure, and takes a dug-out treasure through the treasure window.
#include <cstdint>
#include <string>
#include <vector>

#include "Core/BigTreasure/BigTreasureData.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "Localization/Runtime/LocalizedString.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::Tech::UI {
class UIController;
}
namespace Core::Tech::UI::Elements {
class ButtonUI;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace App::Core::Canvases::External {
class MainCanvas;
}
namespace Engine::UI {
class Text;
}
namespace Core::Treasure {
class TreasureController;
}
namespace Core::Reward {
class RewardCollectorContainer;
}
namespace Core::Locations {
class LocationsController;
}
namespace Trevik::Lunvar {
class BigTreasure;
}

namespace Core::BigTreasure {

// A popup with one text and one button. Its visibility is the active flag of its game object, so
// IsShown needs no state of its own.
class BigTreasureFoundWindow final : public Engine::Component {
public:
    void SetText(const std::string& text);
    void SetAction(std::function<void()> action);
    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const;

    Engine::Ref<Engine::UI::Text> m_Text;
    Engine::Ref<Core::Tech::UI::Elements::ButtonUI> m_Button;

private:
    // Scoped, so the action is disconnected when the window is destroyed as well as when SetAction
    // replaces it.
    Engine::ScopedConnection m_Click;
};

class BigTreasureController final : public Engine::Component, public Korvex::IControlEntity {
public:
    // The work is done in Initing; the stages around it only report success.
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void OnDestroy() override;

    void LoadData();
    // Opens the treasure window for a takeable treasure.
    void Collect(Trevik::Lunvar::BigTreasure& treasure);
    // The first treasure of that kind, or null.
    [[nodiscard]] Trevik::Lunvar::BigTreasure* GetBigObject(int32_t kind) const;
    // The location whose entries this scene uses: the current one, 1 without a location controller.
    [[nodiscard]] int32_t LocationId() const;
    [[nodiscard]] BigTreasureFoundWindow* FoundWindow() const { return m_BigTreasureFoundWindow.Get(); }

    // An entry may be null or its treasure gone; the loops over this list skip it.
    std::vector<Engine::Ref<Trevik::Lunvar::BigTreasure>> m_BigTreasures;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Engine::Ref<Core::Treasure::TreasureController> m_TreasureController;
    Engine::Ref<Core::Reward::RewardCollectorContainer> m_RewardCollectorContainer;
    Engine::Ref<Core::Tech::UI::UIController> m_UIController;
    Engine::Ref<App::Core::Canvases::External::MainCanvas> m_MainCanvas;
    Engine::Ref<Core::Locations::LocationsController> m_LocationsController;
    Engine::Ref<BigTreasureFoundWindow> m_BigTreasureFoundWindow;
    // Not owned: it points at the save controller's record or at m_Fallback. A value set before
    // Initing is kept, as LoadData loads only when this is null.
    Data::BigTreasureSave* m_Save = nullptr;

private:
    void OnFoundBigTreasure(Trevik::Lunvar::BigTreasure& treasure);
    // Takes a Ref, unlike the methods beside it, because it runs from a window callback, when the
    // treasure may already be gone.
    void OnApplyTakeTreasure(const Engine::Ref<Trevik::Lunvar::BigTreasure>& treasure);
    void Track(Trevik::Lunvar::BigTreasure& treasure);
    void CreateFoundWindow();

    TarnPlugins::Localization::LocalizedString m_WindowTextFormat{"general", "bigTreasureWindow/body"};
    Data::BigTreasureSave m_Fallback;
    // The dig handlers capture this, so OnDestroy clears their connections.
    std::vector<Engine::ScopedConnection> m_DigConnections;
    // Guards against subscribing twice and tells OnDestroy whether there is a subscription to
    // remove.
    bool m_Subscribed = false;
};

} // namespace Core::BigTreasure
