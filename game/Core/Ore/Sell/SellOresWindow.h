#pragma once
// The sell window: a row per carried ore with its count, price and sum, the total, the player's gold, the
// sell and close buttons, and the ad choice panel.
#include <cstdint>
#include <functional>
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
class ScrollRect;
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

namespace Core::Ore::Sell {

class SellOreElementUI final : public Engine::Component {
public:
    void SetTitle(const std::string& title);
    void SetCount(int32_t count);
    void SetPrice(int32_t price);
    // The sum followed by "$".
    void SetSum(int32_t sum);

    Engine::Ref<Engine::UI::Text> m_Title, m_Count, m_Price, m_Sum;
};

class SellOresAdsPanel final : public Engine::Component {
public:
    // Each button runs its action from now on.
    void SetActions(std::function<void()> shortAction, std::function<void()> rewardAction);

    Engine::Ref<Engine::UI::Button> m_ShortAdsButton, m_RewardAdsButton;

private:
    Engine::ScopedConnection m_Short, m_Reward;
};

class SellOresWindow final : public Engine::Component, public App::Core::Windows::Runtime::Common::IWindowGraphics {
public:
    SellOresWindow();

    void SetActive(bool isActive) override;
    [[nodiscard]] std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer>
    SignalEvents() const override {
        return m_SignalEvents;
    }
    // Also hides the view.
    void Configure(Core::Tech::UI::UIController* uiController, const Core::Ore::OreConfigController* ores);
    // The rows of the carried ore with their sums, the others hidden, the total after them.
    void Reconfigure(const Core::Ore::Inventory::Data::OreInventorySave::SlotMap& slots);
    void UpdateCurrencyView(int64_t gold);
    [[nodiscard]] SellOresAdsPanel* AdsPanel() const { return m_AdsPanel.Get(); }
    [[nodiscard]] SellOreElementUI* Row(int32_t oreId) const { return m_Elements.Find(oreId); }
    [[nodiscard]] const std::map<int32_t, Engine::Ref<SellOreElementUI>>& Elements() const {
        return m_Elements.Elements();
    }

    // When shown the buttons listen; one frame later the list scrolls to its top.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Engine::Event<> ClickClose;

    Engine::Ref<Engine::Object> m_Container;
    Engine::Ref<Engine::UI::Button> m_Sell, m_Close;
    Engine::Ref<Engine::UI::Text> m_Currency;
    Engine::Ref<Engine::Object> m_TotalTransform;
    Engine::Ref<Engine::UI::Text> m_Total;
    Engine::Ref<SellOresAdsPanel> m_AdsPanel;
    Engine::Ref<Engine::UI::ScrollRect> m_ScrollRect;

private:
    SellOreElementUI* GetOrCreate(int32_t oreId);
    void ScrollToTop();

    std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> m_SignalEvents;
    Engine::Ref<Core::Tech::UI::UIController> m_UIController;
    const Core::Ore::OreConfigController* m_Ores = nullptr;
    Core::Ore::OreRows<SellOreElementUI> m_Elements;
    std::string m_CurrencyFormat;
    bool m_ScrollPending = false;
    Engine::ScopedConnection m_OnSell, m_OnClose;
};

} // namespace Core::Ore::Sell
