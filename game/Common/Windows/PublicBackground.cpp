/*
 * Fades a backdrop image in and out and forwards permitted taps. DoAlpha switches the object on
 * and starts a fade; DoHide fades to zero and switches the object off on completion. Both share
 * fadeTween and stop the earlier fade before starting their own. Taps reach OnClick through the
 * listener that Start adds to the trigger.
 */
#include "Common/Windows/PublicBackground.h"

#include "Common/Windows/UIGradient.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

DIGSITE_TYPE(Common::Windows::PublicBackground, "Common.Windows.PublicBackground")
    .Module("Common")
    .Field("back", &Common::Windows::PublicBackground::back)
    .Field("trigger", &Common::Windows::PublicBackground::trigger)
    .Field("fadeTime", &Common::Windows::PublicBackground::fadeTime)
    .Field("ease", &Common::Windows::PublicBackground::ease)
    .Field("uIGradient", &Common::Windows::PublicBackground::uIGradient);

namespace Common::Windows {

namespace {
// The callbacks go through a Ref, so a step after the image is gone does nothing.
Engine::Tween FadeImage(Engine::UI::Image& image, float to, float duration, Engine::Ease ease) {
    Engine::Ref<Engine::UI::Image> ref(&image);
    Engine::Tween t = Engine::Tweens::ToAlpha([ref] { return ref ? ref->color() : Engine::Color::Clear(); },
                                              [ref](Engine::Color c) {
                                                  if (ref) {
                                                      ref->SetColor(c);
                                                  }
                                              },
                                              to, duration)
                          .SetTarget(&image)
                          .SetLink(&image);
    // Unset leaves the tween with its own default easing.
    if (ease != Engine::Ease::Unset) {
        t.SetEase(ease);
    }
    return t;
}
} // namespace

void PublicBackground::SetUIGradient(bool on) {
    if (UIGradient* g = uIGradient.Get()) {
        g->gameObject().SetActive(on);
    }
    if (Engine::UI::Image* image = back.Get()) {
        // The alpha is carried over, so changing between white and black doesn't disturb a fade's
        // current level.
        const float a = image->color().a;
        image->SetColor(on ? Engine::Color(1, 1, 1, a) : Engine::Color(0, 0, 0, a));
    }
}

PublicBackground& PublicBackground::DoAlpha(float alpha, bool fromZero, bool uiGradient) {
    SetUIGradient(uiGradient);
    gameObject().SetActive(true);
    // Stopped without completing, so an interrupted hide doesn't switch the object off under the
    // new fade.
    fadeTween.Kill(false);
    Engine::UI::Image* image = back.Get();
    if (!image) {
        return *this;
    }
    // Without fromZero the fade continues from whatever alpha the image has now.
    if (fromZero) {
        Engine::Color c = image->color();
        c.a = 0;
        image->SetColor(c);
    }
    // Only DoAlpha records the target; DoHide leaves the last one in place.
    m_TargetAlpha = alpha;
    fadeTween = FadeImage(*image, alpha, fadeTime, ease);
    return *this;
}

PublicBackground& PublicBackground::DoHide(float time) {
    fadeTween.Kill(false);
    Engine::UI::Image* image = back.Get();
    if (!image) {
        return *this;
    }
    // A time of 0 means the configured fadeTime, not an instant hide: with the default, DoHide(0)
    // takes 0.6 s and DoHide(0.2f) takes 0.2 s.
    fadeTween = FadeImage(*image, 0, time == 0 ? fadeTime : time, ease).OnComplete([this] {
        SetUIGradient(false);
        gameObject().SetActive(false);
    });
    return *this;
}

void PublicBackground::SetCustomBack(const Engine::Color& top, const Engine::Color& bottom) {
    if (Engine::UI::Image* image = back.Get()) {
        // This replaces the whole colour, alpha included, unlike SetUIGradient. The gradient
        // object is not switched on here.
        image->SetColor(Engine::Color::White());
    }
    if (UIGradient* g = uIGradient.Get()) {
        g->SetColor1(top);
        g->SetColor2(bottom);
    }
}

void PublicBackground::AtClick() {
    // Checked at each tap, so the permission can change while the background is showing.
    if (m_AllowCloseClick) {
        OnClick.Invoke();
    }
}

void PublicBackground::Start() {
    if (Engine::UI::EventTrigger* t = trigger.Get()) {
        m_TriggerConnection = t->AddListener(Engine::UI::EventTriggerType::PointerClick,
                                             [this](Engine::UI::PointerEventData&) { AtClick(); });
    }
}

void PublicBackground::OnDestroy() {
    fadeTween.Kill(false);
}

} // namespace Common::Windows
