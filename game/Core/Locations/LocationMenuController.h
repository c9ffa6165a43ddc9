#pragma once
// The in-world boards that sell the next location: the aimed board lights up (yes colour when it can be
// bought now), the dig button opens the buy window for it, and buying spends its price in tickets and
// hands the location to the location controller.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Core/Locations/LocationsData.h"
#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "Localization/Runtime/LocalizedString.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"

namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace App::Core::Currency::External {
class TicketCurrencyController;
}
namespace Core::RaycastController {
class RaycastMark;
}
namespace Core::Tech::UI::Elements {
class ButtonUI;
}
namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI

namespace Core::Locations {

class LocationsController;

namespace View {

class LocationBuyView final : public Engine::Component {
public:
    void SetHighlight(bool enable, bool available);
    // The price label: "world/location/tuckets" with the price in group-separated form.
    void SetPrice(int32_t price);

    Engine::Color m_ColorYes{0.2f, 0.8f, 0.2f, 1};
    Engine::Color m_ColorNo{0.8f, 0.2f, 0.2f, 1};
    Engine::Color m_ColorDisable{0.5f, 0.5f, 0.5f, 1};
    Engine::Ref<Engine::UI::Image> m_ImageHighlight;
    Engine::Ref<Engine::UI::Text> m_TextPrice;
    int32_t Id = 0;
    Engine::Ref<Core::RaycastController::RaycastMark> RaycastMark;

private:
    TarnPlugins::Localization::LocalizedString m_Format{"general", "world/location/tuckets"};
};

class LocationBuyWindow final : public Engine::Component,
                                public App::Core::Windows::Runtime::Common::IWindowGraphics {
public:
    LocationBuyWindow();
    void SetActive(bool isActive) override;
    [[nodiscard]] std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer>
    SignalEvents() const override {
        return m_SignalEvents;
    }
    void OnEnable() override;
    void OnDisable() override;

    Engine::Event<> Buy;
    Engine::Event<> Stay;
    Engine::Ref<Core::Tech::UI::Elements::ButtonUI> m_ButtonBuy;
    Engine::Ref<Core::Tech::UI::Elements::ButtonUI> m_ButtonStay;

private:
    std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> m_SignalEvents;
    Engine::ScopedConnection m_BuyClick;
    Engine::ScopedConnection m_StayClick;
};

} // namespace View

struct LocationMenuElement {
    Engine::Ref<View::LocationBuyView> View;
    std::optional<Data::Config::LocationConfig> Config;
};

class LocationMenuController final : public Engine::Component,
                                     public Korvex::InitControlEntity,
                                     public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    static constexpr const char* LocationBuyWindowName = "UI/Locations/BuyWindow";

    void Init() override;
    void OnUpdate() override;
    void OnDestroy() override;
    // After every use of the dig button: opens the buy window for the aimed board that can be bought.
    void Interact();
    [[nodiscard]] bool IsAvailable(const LocationMenuElement& element) const;
    [[nodiscard]] bool IsSelectedAndAvailable(const LocationMenuElement& element) const;
    void OnBuy();
    void OnStay();
    [[nodiscard]] const std::vector<LocationMenuElement>& Elements() const { return m_Elements; }
    [[nodiscard]] const LocationMenuElement* SelectedElement() const {
        return m_SelectedElement ? &m_Elements[*m_SelectedElement] : nullptr;
    }

    Engine::Ref<View::LocationBuyWindow> m_LocationBuyWindow;
    std::optional<Data::Config::LocationsConfig> m_Config;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Engine::Ref<App::Core::Currency::External::TicketCurrencyController> m_TicketCurrencyController;
    Engine::Ref<LocationsController> m_LocationsController;

private:
    void Subscribe();
    void Unsubscribe();

    std::vector<LocationMenuElement> m_Elements;
    std::optional<size_t> m_SelectedElement;
    Engine::ScopedConnection m_OnBuy;
    Engine::ScopedConnection m_OnStay;
};

} // namespace Core::Locations
