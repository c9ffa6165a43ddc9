#pragma once
// Base of the older popups: it animates itself in (from scale 0 with a fade) and out (shrinking with a
// fade, then switched off), and reports each step through events that its WindowsController listens to.
#include <functional>
#include <optional>

#include "Common/Windows/WindowConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tween.h"

namespace Common::Windows {

class Window : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    Engine::Event<Window&, bool> OnBecomeShow;
    Engine::Event<Window&> OnBecomeHide;
    Engine::Event<Window&> OnEndShow;
    Engine::Event<Window&> OnEndHide;
    Engine::Event<Window&> OnEndTempHide;
    Engine::Event<Window&> OnEndTempUnhide;
    Engine::Event<> OnShowComplete;
    Engine::Event<> OnHideComplete;

    void Show(bool needEnableWindowInStack, bool isNotNeedAddToStack);
    void PrepareShow();
    Engine::Sequence BuildShowTween();
    // Nothing while the popup is off or animating.
    void Hide();
    Engine::Sequence BuildHideTween();
    // The end of a hide without animation (the object stays as it is).
    void ForceHide();
    void TempHide(std::function<void()> callback);
    void TempUnhide(std::function<void()> callback);
    void PauseTween();
    void PlayTween();
    [[nodiscard]] bool CanWindowOpen() { return IsValidateShowWindow(); }
    void SetActive(bool active);

    // The configuration, made with the defaults on first read.
    [[nodiscard]] const Windows::WindowConfig& WindowConfig();
    void SetWindowConfig(const Windows::WindowConfig& config) { m_WindowConfig = config; }

    [[nodiscard]] const Engine::Sequence& ShowTween() const { return m_ShowTween; }
    [[nodiscard]] bool IsPlayingShowTween() const { return m_IsPlayingShowTween; }
    [[nodiscard]] bool FullVisible() const { return m_FullVisible; }
    [[nodiscard]] bool IsNotNeedAddToStack() const { return m_IsNotNeedAddToStack; }

    void OnDestroy() override;

    virtual void AtBecomeTempHide() {}
    virtual void AtBecomeTempUnhide() {}
    [[nodiscard]] virtual bool IsValidateShowWindow() { return true; }
    virtual void AtBecomeShow() {}
    virtual void AtEndShow();
    virtual void AtBecomeHide();
    virtual void AtEndHide();
    virtual Engine::Sequence CreateShowTween();
    virtual Engine::Sequence CreateHideTween();

protected:
    // Completes and kills the running animation, if any.
    void FinishShowTween();

private:
    bool m_IsNotNeedAddToStack = false;
    std::optional<Windows::WindowConfig> m_WindowConfig;
    Engine::Sequence m_ShowTween;
    bool m_IsPlayingShowTween = false;
    bool m_FullVisible = false;
};

} // namespace Common::Windows
