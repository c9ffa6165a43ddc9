#pragma once
// Small treasures: registers the scene's treasure marks with the record, opens the treasure window for an
// uncovered one and, when either window button is pressed, pays its rewards and hides it for good.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Treasure/TreasureData.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace Engine::UI {
class Text;
}
namespace Core::Tech::UI::Elements {
class ButtonUI;
}
namespace Core::Reward {
class RewardCollectorContainer;
}

namespace Core::Treasure {

// On each small treasure, beside its loot view: its place number (unique in the game) and its kind.
class TreasureMark final : public Engine::Component {
public:
    int32_t Index = 0;
    int32_t TreasureId = 0;
};

// The scene's untaken treasures in the order they were registered.
class TreasureDatabase final : public Engine::Component {
public:
    struct Element {
        Engine::Ref<TreasureMark> Mark;
        // Position of the mark's entry in the record's list.
        size_t Entry = 0;
    };
    void Add(TreasureMark& mark, size_t entry);
    void Remove(const TreasureMark& mark);
    [[nodiscard]] const Element* Find(const TreasureMark& mark) const;
    [[nodiscard]] const std::vector<Element>& Elements() const { return m_Elements; }
    void Clear() { m_Elements.clear(); }

private:
    std::vector<Element> m_Elements;
};

// The treasure window: the kind's title, the first reward's text and two buttons that both take.
class FindTreasureWindow final : public Engine::Component,
                                 public App::Core::Windows::Runtime::Common::IWindowGraphics {
public:
    FindTreasureWindow();
    void SetActive(bool isActive) override;
    [[nodiscard]] std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer>
    SignalEvents() const override {
        return m_SignalEvents;
    }
    void Reconfigure(const std::string& title, const std::vector<std::shared_ptr<Core::Reward::IReward>>& rewards,
                     std::function<void()> takeAction);
    void OnEnable() override;
    void OnDisable() override;
    // What a press of either button runs (tests and automation press it through the buttons).
    void RunTake();

    Engine::Ref<Engine::UI::Text> m_TextTitle;
    Engine::Ref<Engine::UI::Text> m_TextReward;
    Engine::Ref<Core::Tech::UI::Elements::ButtonUI> m_ButtonTake;
    Engine::Ref<Core::Tech::UI::Elements::ButtonUI> m_Close;

private:
    std::function<void()> m_ActionTake;
    TarnPlugins::Localization::LocalizedString m_Format{"general", "treasureWindow/ticket"};
    std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> m_SignalEvents;
    Engine::ScopedConnection m_TakeClick;
    Engine::ScopedConnection m_CloseClick;
};

class TreasureController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr const char* FindTreasureWindowName = "UI/Treasure/Window";

    void Init() override;

    // Opens the window for an uncovered treasure; logs "[TreasureController]Cant collect treasuer" for a
    // mark that is not registered.
    void Collect(TreasureMark& mark);
    // The first kind with that id, or null.
    [[nodiscard]] Data::TreasureElementConfig* GetTreasureConfig(int32_t id);
    [[nodiscard]] FindTreasureWindow* FindTreasureWindowView() const { return m_FindTreasureWindow.Get(); }
    [[nodiscard]] Data::TreasureSave* Save() const { return m_Save; }

    std::optional<Data::TreasureMainConfig> m_Config;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Engine::Ref<Core::Reward::RewardCollectorContainer> m_RewardCollectorContainer;
    Engine::Ref<TreasureDatabase> m_TreasureDatabase;
    Engine::Ref<FindTreasureWindow> m_FindTreasureWindow;
    Data::TreasureSave* m_Save = nullptr;

private:
    void ParseElements();
    void OnApplyTakeTreasure(const Engine::Ref<TreasureMark>& mark, int32_t index);

    Data::TreasureSave m_Fallback;
};

} // namespace Core::Treasure
