#pragma once
// The dimming background of the older popups: an image whose alpha fades, an optional gradient over it,
// and taps passed on while they are allowed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {
class EventTrigger;
class Image;
} // namespace Engine::UI

namespace Common::Windows {

class UIGradient;

class PublicBackground : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    // Raised by a tap while AllowCloseClick is true.
    Engine::Event<> OnClick;

    PublicBackground& DoAlpha(float alpha, bool fromZero, bool uiGradient);
    // Fades out over `time` (0: the fade time) and switches off.
    PublicBackground& DoHide(float time);
    void SetCustomBack(const Engine::Color& top, const Engine::Color& bottom);
    void SetUIGradient(bool on);

    [[nodiscard]] bool AllowCloseClick() const { return m_AllowCloseClick; }
    void SetAllowCloseClick(bool allow) { m_AllowCloseClick = allow; }
    [[nodiscard]] float TargetAlpha() const { return m_TargetAlpha; }
    [[nodiscard]] const Engine::Tween& FadeTween() const { return fadeTween; }

    void AtClick();
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::UI::Image> back;
    Engine::Ref<Engine::UI::EventTrigger> trigger;
    float fadeTime = 0.6f;
    Engine::Ease ease = Engine::Ease::Unset;
    Engine::Ref<UIGradient> uIGradient;
    Engine::Tween fadeTween;
    bool m_AllowCloseClick = true;
    float m_TargetAlpha = 0;
    Engine::ScopedConnection m_TriggerConnection;
};

} // namespace Common::Windows
