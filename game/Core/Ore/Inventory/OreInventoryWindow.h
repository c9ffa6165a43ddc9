/*
 * Declares the window and its row component. The window owns no bag data: the slots and the
 * capacity are passed to each Reconfigure, while what it keeps are its rows by ore id and the
 * helpers given to Configure. It reports the close click as an event and leaves the closing to its
 * listener.
 */
#pragma once
// The bag's window: a row per carried ore with its count, and the total against the capacity.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Core/Ore/Inventory/OreInventoryConfig.h"
#include "Core/Ore/OreRows.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI
namespace Core::Tech::UI {
class UIController;
}
namespace App::Core::Windows::Runtime::Common {
class SignalEventsProducer;
}
namespace Core::Ore {
class OreConfigController;
}

namespace Core::Ore::Inventory {

// One row of the window. Either label may be unset, in which case its setter does nothing.
class OreInventoryElementUI final : public Engine::Component {
public:
    void SetTitle(const std::string& title);
    void SetCount(int32_t count);

    Engine::Ref<Engine::UI::Text> m_Title;
    Engine::Ref<Engine::UI::Text> m_Count;
};

class OreInventoryWindow final : public Engine::Component,
                                 public App::Core::Windows::Runtime::Common::IWindowGraphics {
public:
    OreInventoryWindow();

    void SetActive(bool isActive) override;
    [[nodiscard]] std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer>
    SignalEvents() const override {
        return m_SignalEvents;
    }
    // Must run before Reconfigure. The ore table is kept as a plain pointer and not owned, so it
    // has to outlive its use by the window.
    void Configure(Core::Tech::UI::UIController* uiController, const Core::Ore::OreConfigController* ores);
    // A shown row per carried ore (made on first use, kept for reuse), the others hidden, and the total.
    void Reconfigure(const Data::OreInventorySave::SlotMap& slots, int32_t slotsCount);
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] OreInventoryElementUI* Row(int32_t oreId) const { return m_Elements.Find(oreId); }
    [[nodiscard]] const std::map<int32_t, Engine::Ref<OreInventoryElementUI>>& Elements() const {
        return m_Elements.Elements();
    }

    // Raised by the close button; the window stays open until a listener, such as the bag
    // controller, closes it.
    Engine::Event<> ClickClose;

    Engine::Ref<Engine::Object> m_Container;
    Engine::Ref<Engine::UI::Button> m_Close;
    Engine::Ref<Engine::UI::Text> m_Total;

private:
    // May return null, so callers have to test the row before using it.
    OreInventoryElementUI* GetOrCreate(int32_t oreId);

    std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> m_SignalEvents;
    Engine::Ref<Core::Tech::UI::UIController> m_UIController;
    const Core::Ore::OreConfigController* m_Ores = nullptr;
    Core::Ore::OreRows<OreInventoryElementUI> m_Elements;
    // Takes two values in this order: the pieces carried, then the capacity.
    std::string m_TotalFormat;
    Engine::ScopedConnection m_OnClose;
};

} // namespace Core::Ore::Inventory
