#pragma once
// The four windows of the rating flow. Views never open or close windows on their own account: the
// request and done views drive the wrappers they are given, the rate and redirect views raise signals.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"

namespace TemplateEvents {
class IEventManager;
}
namespace App::Core::Windows::Runtime {
class WindowWrapper;
}
namespace Engine::UI {
class Button;
class Image;
} // namespace Engine::UI

namespace Core::RateUs::Controller {

using WrapperPtr = std::shared_ptr<App::Core::Windows::Runtime::WindowWrapper>;

// What every view of the flow shares: its signal source and showing or hiding its object.
class RateUsViewBase : public Engine::Component, public App::Core::Windows::Runtime::Common::IWindowGraphics {
public:
    RateUsViewBase();
    void SetActive(bool isActive) override;
    [[nodiscard]] std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer>
    SignalEvents() const override {
        return m_SignalEvents;
    }

protected:
    // Binds the button's click to `action` alone.
    static void Bind(Engine::UI::Button* button, std::function<void()> action);

private:
    std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> m_SignalEvents;
};

class RateUsRequestView final : public RateUsViewBase {
public:
    void Init(WrapperPtr request, WrapperPtr rate, WrapperPtr redirect);
    // Closes the request and opens the rating.
    void ClickAgree();
    // Closes the request and opens the redirect to support.
    void ClickReject();

    Engine::Ref<Engine::UI::Button> m_AgreeButton;
    Engine::Ref<Engine::UI::Button> m_RejectButton;

private:
    DIGSITE_REFLECTED;
    WrapperPtr m_Request;
    WrapperPtr m_Rate;
    WrapperPtr m_Redirect;
};

// One star: its button and the fill image on its first child.
class RatingButton final : public Engine::Component {
public:
    void Init();
    [[nodiscard]] Engine::UI::Button* GetButton() const { return m_Button.Get(); }
    [[nodiscard]] Engine::UI::Image* GetFill() const { return m_Fill.Get(); }

private:
    DIGSITE_REFLECTED;
    Engine::Ref<Engine::UI::Button> m_Button;
    Engine::Ref<Engine::UI::Image> m_Fill;
};

class RateUsRateView final : public RateUsViewBase {
public:
    void Init(TemplateEvents::IEventManager* eventManager);
    // The happy character and an interactable agree button, or the sad one and agree off.
    void SetCanAgree(bool canAgree);
    void ClickAgree();
    void ClickReject();
    void ClickOnRatingButton(int32_t lastIndex);
    void InitRatingButtons();
    void PlayAllRatingButtonsAnim();
    [[nodiscard]] Engine::Tween CreateSingleFillTween(Engine::UI::Image& image, float duration);
    static void UpdateFillColor(Engine::UI::Image* image, const Engine::Color& color);
    void KillSingleRatingButtonAnim();
    void KillAllRatingButtonsAnim();
    void OnDestroy() override;

    [[nodiscard]] bool IdleAnimationRuns() const { return m_RatingButtonsTween.IsActive(); }
    [[nodiscard]] bool PulseRuns() const { return m_RatingButtonTween.IsActive(); }

    Engine::UI::SpritePtr m_SadCharacterSprite;
    Engine::UI::SpritePtr m_HappyCharacterSprite;
    Engine::Ref<Engine::UI::Image> m_CharacterImage;
    std::vector<Engine::Ref<RatingButton>> m_RatingButtons;
    Engine::Ref<Engine::UI::Button> m_AgreeButton;
    Engine::Ref<Engine::UI::Button> m_RejectButton;

private:
    DIGSITE_REFLECTED;
    int32_t m_LastIndex = -1;
    Engine::Sequence m_RatingButtonsTween;
    Engine::Tween m_RatingButtonTween;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
};

class RateUsRedirectView final : public RateUsViewBase {
public:
    void Init(TemplateEvents::IEventManager* eventManager);
    // Raise RateUsRequestSupportSignal with true or false.
    void ClickAgree();
    void ClickReject();

    Engine::Ref<Engine::UI::Button> m_AgreeButton;
    Engine::Ref<Engine::UI::Button> m_RejectButton;

private:
    DIGSITE_REFLECTED;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
};

class RateUsDoneView final : public RateUsViewBase {
public:
    void Init(WrapperPtr done);
    void ClickOk();

    Engine::Ref<Engine::UI::Button> m_OkButton;

private:
    DIGSITE_REFLECTED;
    WrapperPtr m_Done;
};

} // namespace Core::RateUs::Controller
