#pragma once
// The offer windows: the offer's cost, discount and title, a buy button that raises the window's buy
// signal on the event bus, a close button, and in the two no-ads windows the time left.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/Offers/OfferRecords.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI

namespace Meta::Offers {

struct NoAdsBuySignal {};
struct NoAdsPlusBuySignal {};
struct NewSomeOfferBuySignal {};

// What the three windows share.
class OfferWindowBase : public Engine::Component,
                        public App::Core::Windows::Runtime::Common::IWindowGraphics {
public:
    OfferWindowBase();
    // Binds the buttons once.
    void Awake() override;
    void OnDestroy() override;

    void Init(const Common::OrvanLiveOps::Offers::OfferDto& offerDto,
              TemplateEvents::IEventManager* eventManager);
    virtual void OnBuyClick() = 0;
    // Asks the window manager to close the window; the offer keeps its status.
    void OnCloseClick();
    void SetActive(bool isActive) override;
    [[nodiscard]] std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer>
    SignalEvents() const override {
        return m_SignalEventsProducer;
    }
    // "Cost: 5\nDiscount: 20\nTittle: key".
    [[nodiscard]] static std::string InformationText(const Common::OrvanLiveOps::Offers::OfferDto& offerDto);

    Engine::Ref<Engine::UI::Button> m_CloseButton;
    Engine::Ref<Engine::UI::Button> m_BuyButton;
    Engine::Ref<Engine::UI::Text> m_OfferInformationText;

protected:
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void Bind();

    std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> m_SignalEventsProducer;
    Engine::Connection m_CloseConnection;
    Engine::Connection m_BuyConnection;
};

// A window with the time left of its offer.
class TimedOfferWindowBase : public OfferWindowBase {
public:
    // Shown only while the window's object is active.
    void SetTimer(const std::string& time);

    Engine::Ref<Engine::UI::Text> m_TimerText;
};

class NoAdsWindow final : public TimedOfferWindowBase {
public:
    void OnBuyClick() override;

private:
    DIGSITE_REFLECTED;
};

class NoAdsPlusOfferWindow final : public TimedOfferWindowBase {
public:
    void OnBuyClick() override;

private:
    DIGSITE_REFLECTED;
};

class NewSomeOfferWindow final : public OfferWindowBase {
public:
    void OnBuyClick() override;

private:
    DIGSITE_REFLECTED;
};

} // namespace Meta::Offers
