/*
 * Implements the views behind the rating windows: button binding, the star row with its
 * animations, and the signals or window calls that clicks lead to. Each view's Init stores what it
 * works with and binds its buttons, so it must run before the first click. In the rate view a tap
 * raises RateUsRatedSignal, the controller answers through SetCanAgree, and the idle animation
 * gives way to a row filled up to the tapped star. Both star animations loop without end and are
 * therefore killed on either answer and on destruction.
 */
#include "App/Core/RateUs/Controller/RateUsViews.h"

#include "App/Core/RateUs/RateUsData.h"
#include "Common/EventManager/IEventManager.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"
#include "libs/windows/Runtime/WindowWrapper.h"

namespace C = Core::RateUs::Controller;

DIGSITE_TYPE(C::RateUsRequestView, "Core.RateUs.Controller.RateUsRequestView")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("m_AgreeButton", &C::RateUsRequestView::m_AgreeButton)
    .Field("m_RejectButton", &C::RateUsRequestView::m_RejectButton);
DIGSITE_TYPE(C::RatingButton, "Core.RateUs.Controller.RatingButton");
// These fields hold the references the view works with; the methods test buttons, images and stars
// for null, so one left unset disables just its own part.
DIGSITE_TYPE(C::RateUsRateView, "Core.RateUs.Controller.RateUsRateView")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("m_SadCharacterSprite", &C::RateUsRateView::m_SadCharacterSprite)
    .Field("m_HappyCharacterSprite", &C::RateUsRateView::m_HappyCharacterSprite)
    .Field("m_CharacterImage", &C::RateUsRateView::m_CharacterImage)
    .Field("m_RatingButtons", &C::RateUsRateView::m_RatingButtons)
    .Field("m_AgreeButton", &C::RateUsRateView::m_AgreeButton)
    .Field("m_RejectButton", &C::RateUsRateView::m_RejectButton);
DIGSITE_TYPE(C::RateUsRedirectView, "Core.RateUs.Controller.RateUsRedirectView")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("m_AgreeButton", &C::RateUsRedirectView::m_AgreeButton)
    .Field("m_RejectButton", &C::RateUsRedirectView::m_RejectButton);
DIGSITE_TYPE(C::RateUsDoneView, "Core.RateUs.Controller.RateUsDoneView")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("m_OkButton", &C::RateUsDoneView::m_OkButton);

namespace Core::RateUs::Controller {

namespace {
// Seconds per star in the idle wave; with five stars one pass takes 2.5 seconds before it turns
// back.
constexpr float kIdleFillTime = 0.5f;
constexpr float kPulseTime = 1.0f;
// The two colours differ only in alpha, so a star's fill is shown or hidden without changing its
// tint from white.
constexpr Engine::Color kOpaque{1, 1, 1, 1};
constexpr Engine::Color kClear{1, 1, 1, 0};
} // namespace

// The producer is made in the constructor because the request and done views are handed to the
// windows manager before their Init runs; SignalEvents() must not be null by then.
RateUsViewBase::RateUsViewBase()
    : m_SignalEvents(std::make_shared<App::Core::Windows::Runtime::Common::SignalEventsProducer>()) {}

void RateUsViewBase::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void RateUsViewBase::Bind(Engine::UI::Button* button, std::function<void()> action) {
    if (button) {
        // Clearing first keeps a repeated Init from running the action twice per click. It also
        // drops listeners that others have added to the button.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(std::move(action));
    }
}

// --- request ---

void RateUsRequestView::Init(WrapperPtr request, WrapperPtr rate, WrapperPtr redirect) {
    // Any of these wrappers may be null when its window could not be built, hence the tests in the
    // click handlers.
    m_Request = std::move(request);
    m_Rate = std::move(rate);
    m_Redirect = std::move(redirect);
    Bind(m_AgreeButton.Get(), [this] { ClickAgree(); });
    Bind(m_RejectButton.Get(), [this] { ClickReject(); });
}

void RateUsRequestView::ClickAgree() {
    // The request closes before the next window opens, and it closes even when there is no next
    // window.
    if (m_Request) {
        m_Request->Close();
    }
    if (m_Rate) {
        m_Rate->Open();
    }
}

void RateUsRequestView::ClickReject() {
    if (m_Request) {
        m_Request->Close();
    }
    if (m_Redirect) {
        m_Redirect->Open();
    }
}

// --- one star ---

void RatingButton::Init() {
    // Looked up here and not in the getters, so GetButton and GetFill return null until Init has
    // run.
    m_Button = Engine::Ref<Engine::UI::Button>(GetComponent<Engine::UI::Button>());
    Engine::Transform& self = transform();
    m_Fill =
        self.childCount() > 0
            ? Engine::Ref<Engine::UI::Image>(self.GetChild(0)->gameObject().GetComponent<Engine::UI::Image>())
            : Engine::Ref<Engine::UI::Image>();
}

// --- rate ---

void RateUsRateView::Init(TemplateEvents::IEventManager* eventManager) {
    m_EventManager = eventManager;
    Bind(m_AgreeButton.Get(), [this] { ClickAgree(); });
    Bind(m_RejectButton.Get(), [this] { ClickReject(); });
    // Starts the idle animation too, so it is already running before the window is opened.
    InitRatingButtons();
}

void RateUsRateView::InitRatingButtons() {
    for (size_t i = 0; i < m_RatingButtons.size(); ++i) {
        RatingButton* star = m_RatingButtons[i].Get();
        if (!star) {
            // An empty slot is skipped but still counts: with slot 1 empty, the star in slot 2
            // goes on reporting index 2.
            continue;
        }
        star->Init();
        const auto index = static_cast<int32_t>(i);
        // The index is captured by value, as the loop variable is gone when the click arrives.
        Bind(star->GetButton(), [this, index] { ClickOnRatingButton(index); });
    }
    PlayAllRatingButtonsAnim();
}

void RateUsRateView::PlayAllRatingButtonsAnim() {
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    for (const auto& ref : m_RatingButtons) {
        if (Engine::UI::Image* fill = ref ? ref->GetFill() : nullptr) {
            // Appended tweens run one after another, so the stars fill from first to last and not
            // together.
            sequence.Append(CreateSingleFillTween(*fill, kIdleFillTime));
        }
    }
    // -1 repeats without end, and Yoyo runs every second pass backwards, emptying the stars from
    // last to first. The handle is kept so that a tap can stop the wave.
    m_RatingButtonsTween =
        sequence.SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo).SetLink(this);
}

Engine::Tween RateUsRateView::CreateSingleFillTween(Engine::UI::Image& image, float duration) {
    // The tween can outlast this call, so its callbacks hold a Ref and test it. With the image
    // gone, the getter returns the end value 1 and the setter does nothing.
    Engine::Ref<Engine::UI::Image> ref(&image);
    return Engine::Tweens::To([ref] { return ref ? ref->color().a : 1.0f; },
                              [ref](float alpha) {
                                  if (ref) {
                                      Engine::Color c = ref->color();
                                      // Only alpha changes; the red, green and blue the image has
                                      // at that moment are kept.
                                      c.a = alpha;
                                      ref->SetColor(c);
                                  }
                              },
                              1.0f, duration)
        .SetLink(&image);
}

void RateUsRateView::UpdateFillColor(Engine::UI::Image* image, const Engine::Color& color) {
    if (image) {
        image->SetColor(color);
    }
}

void RateUsRateView::ClickOnRatingButton(int32_t lastIndex) {
    // Tapping the chosen star again neither raises the signal nor restarts the pulse. The start
    // value -1 matches no star, so the first tap always passes.
    if (lastIndex == m_LastIndex) {
        return;
    }
    if (m_EventManager) {
        m_EventManager->TriggerEvent<RateUsRatedSignal, int32_t>(lastIndex);
    }
    m_LastIndex = lastIndex;
    // Both animations stop before the row is recoloured; a running tween would go on writing its
    // own alpha over the colours set below.
    KillSingleRatingButtonAnim();
    KillAllRatingButtonsAnim();
    for (size_t i = 0; i < m_RatingButtons.size(); ++i) {
        if (RatingButton* star = m_RatingButtons[i].Get()) {
            // Stars before the tapped one are filled, the tapped one and those after it emptied.
            // For lastIndex 3, stars 0 to 2 become opaque and stars 3 and 4 clear; star 3 then
            // gets the pulse.
            UpdateFillColor(star->GetFill(), static_cast<int32_t>(i) < lastIndex ? kOpaque : kClear);
        }
    }
    const size_t tapped = static_cast<size_t>(lastIndex);
    // A negative index turns into a huge size_t and fails the same bounds test as one that is too
    // large.
    RatingButton* star = tapped < m_RatingButtons.size() ? m_RatingButtons[tapped].Get() : nullptr;
    if (Engine::UI::Image* fill = star ? star->GetFill() : nullptr) {
        // The loop above left this fill clear, so the pulse climbs from alpha 0 to 1 in one second
        // and sinks back, on and on.
        m_RatingButtonTween = CreateSingleFillTween(*fill, kPulseTime)
                                  .SetLoops(-1, Engine::LoopType::Yoyo)
                                  .SetEase(Engine::Ease::Linear);
    }
}

void RateUsRateView::SetCanAgree(bool canAgree) {
    if (Engine::UI::Image* image = m_CharacterImage.Get()) {
        image->SetSprite(canAgree ? m_HappyCharacterSprite : m_SadCharacterSprite);
    }
    if (Engine::UI::Button* agree = m_AgreeButton.Get()) {
        // This switch is what keeps a low rating from the store page: ClickAgree itself does not
        // look at the rating.
        agree->SetInteractable(canAgree);
    }
}

void RateUsRateView::ClickAgree() {
    if (m_EventManager) {
        // True asks for the store page. The controller closes the rate window on this signal, so
        // the view does not do it.
        m_EventManager->TriggerEvent<RateUsStoreRequestSignal, bool>(true);
    }
    KillSingleRatingButtonAnim();
    KillAllRatingButtonsAnim();
}

void RateUsRateView::ClickReject() {
    if (m_EventManager) {
        // Raises the same signal as agree, with false, which the controller turns into the
        // redirect window.
        m_EventManager->TriggerEvent<RateUsStoreRequestSignal, bool>(false);
    }
    KillSingleRatingButtonAnim();
    KillAllRatingButtonsAnim();
}

void RateUsRateView::KillSingleRatingButtonAnim() {
    if (m_RatingButtonTween.IsActive()) {
        m_RatingButtonTween.Kill(false);
    }
    // Emptying the handle makes PulseRuns() report false and lets the method be called again at
    // any time.
    m_RatingButtonTween = {};
}

void RateUsRateView::KillAllRatingButtonsAnim() {
    if (m_RatingButtonsTween.IsActive()) {
        m_RatingButtonsTween.Kill(false);
    }
    m_RatingButtonsTween = {};
}

// The setters guard against a destroyed image, but the loops have no end of their own, so they are
// stopped here.
void RateUsRateView::OnDestroy() {
    KillSingleRatingButtonAnim();
    KillAllRatingButtonsAnim();
}

// --- redirect ---

void RateUsRedirectView::Init(TemplateEvents::IEventManager* eventManager) {
    m_EventManager = eventManager;
    // Both buttons only raise a signal; closing this window is left to the controller, which does
    // it for either answer.
    Bind(m_AgreeButton.Get(), [this] { ClickAgree(); });
    Bind(m_RejectButton.Get(), [this] { ClickReject(); });
}

void RateUsRedirectView::ClickAgree() {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<RateUsRequestSupportSignal, bool>(true);
    }
}

void RateUsRedirectView::ClickReject() {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<RateUsRequestSupportSignal, bool>(false);
    }
}

// --- done ---

void RateUsDoneView::Init(WrapperPtr done) {
    // The done view closes its own window through this wrapper and raises no signal, as nothing
    // follows the thank-you.
    m_Done = std::move(done);
    Bind(m_OkButton.Get(), [this] { ClickOk(); });
}

void RateUsDoneView::ClickOk() {
    if (m_Done) {
        m_Done->Close();
    }
}

} // namespace Core::RateUs::Controller
