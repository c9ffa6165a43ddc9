/*
 * Runs a popup's show, hide and temporary hide as tween sequences and raises events around them.
 * The Create methods make the motion and can be overridden; the Build methods wrap them with the
 * playing flag and the object's active state; the public calls add the end callbacks. All of these
 * animations share m_ShowTween, so a running one is completed before another is built.
 */
#include "Common/Windows/Window.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

DIGSITE_TYPE(Common::Windows::WindowConfig, "Common.Windows.WindowConfig")
    .Module("Common")
    .Field("n_ShowTime", &Common::Windows::WindowConfig::n_ShowTime)
    .Field("m_StartScale", &Common::Windows::WindowConfig::m_StartScale)
    .Field("m_RequersBack", &Common::Windows::WindowConfig::m_RequersBack)
    .Field("m_AllowBackClose", &Common::Windows::WindowConfig::m_AllowBackClose)
    .Field("m_BackAlpha", &Common::Windows::WindowConfig::m_BackAlpha)
    .Field("m_SelfStartAlpha", &Common::Windows::WindowConfig::m_SelfStartAlpha)
    .Field("m_NeedIUGradient", &Common::Windows::WindowConfig::m_NeedIUGradient)
    .Field("m_UseCustomBack", &Common::Windows::WindowConfig::m_UseCustomBack)
    .Field("m_TopColor", &Common::Windows::WindowConfig::m_TopColor)
    .Field("m_BottomColor", &Common::Windows::WindowConfig::m_BottomColor);

DIGSITE_TYPE(Common::Windows::Window, "Common.Windows.Window")
    .Module("Common")
    .Field("m_WindowConfig", &Common::Windows::Window::m_WindowConfig);

namespace Common::Windows {

namespace {
// A fade of the group's alpha, linked to the group's object.
Engine::Tween FadeGroup(Engine::UI::CanvasGroup& group, float to, float duration) {
    Engine::Ref<Engine::UI::CanvasGroup> ref(&group);
    return Engine::Tweens::To([ref] { return ref ? ref->alpha() : 0.0f; },
                              [ref](float v) {
                                  if (ref) {
                                      ref->SetAlpha(v);
                                  }
                              },
                              to, duration)
        .SetTarget(&group)
        .SetLink(&group);
}
} // namespace

// Inside the class the name WindowConfig means this method, so the type has to be written
// Windows::WindowConfig.
const Windows::WindowConfig& Window::WindowConfig() {
    if (!m_WindowConfig) {
        m_WindowConfig.emplace();
    }
    return *m_WindowConfig;
}

void Window::FinishShowTween() {
    if (m_ShowTween.IsActive()) {
        m_ShowTween.Kill(true);
    }
}

void Window::Show(bool needEnableWindowInStack, bool isNotNeedAddToStack) {
    // Stored before anything is raised, so OnBecomeShow listeners can already read it.
    m_IsNotNeedAddToStack = isNotNeedAddToStack;
    PrepareShow();
    OnBecomeShow.Invoke(*this, needEnableWindowInStack);
}

void Window::PrepareShow() {
    // Must come before the build: completing a running hide switches the object off, and
    // BuildShowTween then switches it on again. In the other order the popup would end up
    // inactive.
    FinishShowTween();
    m_ShowTween = BuildShowTween();
    m_ShowTween.AddOnComplete([this] { AtEndShow(); });
    // The hook runs once the object is active and its sequence exists, but before OnBecomeShow.
    AtBecomeShow();
}

Engine::Sequence Window::BuildShowTween() {
    gameObject().SetActive(true);
    Engine::Sequence sequence = CreateShowTween();
    // Set after CreateShowTween, so an override of that method doesn't see the flag raised for its
    // own animation yet.
    m_IsPlayingShowTween = true;
    sequence.AddOnComplete([this] { m_IsPlayingShowTween = false; });
    return sequence;
}

void Window::Hide() {
    // The flag covers hide animations too, so a second Hide during the first is ignored and the
    // end events aren't raised twice.
    if (!gameObject().activeInHierarchy() || m_IsPlayingShowTween) {
        return;
    }
    FinishShowTween();
    m_ShowTween = BuildHideTween();
    // Added after BuildHideTween's own callback, which clears the flag and switches the object
    // off.
    m_ShowTween.AddOnComplete([this] { AtEndHide(); });
    AtBecomeHide();
    OnBecomeHide.Invoke(*this);
}

Engine::Sequence Window::BuildHideTween() {
    Engine::Sequence sequence = CreateHideTween();
    m_IsPlayingShowTween = true;
    sequence.AddOnComplete([this] {
        m_IsPlayingShowTween = false;
        gameObject().SetActive(false);
    });
    return sequence;
}

// The order differs from Hide: the end events come first and OnBecomeHide last, so FullVisible is
// not yet cleared when OnEndHide listeners run.
void Window::ForceHide() {
    AtEndHide();
    AtBecomeHide();
    OnBecomeHide.Invoke(*this);
}

void Window::TempHide(std::function<void()> callback) {
    // Unlike Hide, this doesn't return during an animation but completes it first.
    FinishShowTween();
    m_ShowTween = BuildHideTween();
    // AtBecomeHide and AtEndHide are not called, so FullVisible keeps its value and the ordinary
    // hide events stay silent.
    AtBecomeTempHide();
    m_ShowTween.AddOnComplete([this, callback = std::move(callback)] {
        // The callback may be empty; when present it runs before the event.
        if (callback) {
            callback();
        }
        OnEndTempHide.Invoke(*this);
    });
}

void Window::TempUnhide(std::function<void()> callback) {
    FinishShowTween();
    m_ShowTween = BuildShowTween();
    AtBecomeTempUnhide();
    // AtEndShow is not part of this path, so OnEndShow and OnShowComplete are not raised for a
    // return from a temporary hide.
    m_ShowTween.AddOnComplete([this, callback = std::move(callback)] {
        if (callback) {
            callback();
        }
        OnEndTempUnhide.Invoke(*this);
    });
}

void Window::PauseTween() {
    m_ShowTween.Pause();
}

void Window::PlayTween() {
    m_ShowTween.Play();
}

void Window::SetActive(bool active) {
    gameObject().SetActive(active);
}

void Window::AtEndShow() {
    // Set before the events, so their listeners already see the window as fully visible.
    m_FullVisible = true;
    OnEndShow.Invoke(*this);
    OnShowComplete.Invoke();
}

void Window::AtBecomeHide() {
    m_FullVisible = false;
}

void Window::AtEndHide() {
    OnEndHide.Invoke(*this);
    OnHideComplete.Invoke();
}

Engine::Sequence Window::CreateShowTween() {
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    // Showing starts at scale 0 whatever StartScale says; that setting is used only as the end of
    // the hide.
    transform().SetLocalScale({0, 0, 0});
    gameObject().SetActive(true);
    const Windows::WindowConfig& config = WindowConfig();
    // The fade needs both a CanvasGroup and a start alpha below 1; otherwise the popup only
    // scales.
    if (auto* group = GetComponent<Engine::UI::CanvasGroup>(); group && config.SelfStartAlpha() < 1) {
        group->SetAlpha(config.SelfStartAlpha());
        sequence.Insert(0, FadeGroup(*group, 1, config.ShowTime()));
    }
    // Inserted at 0 like the fade, so both run side by side for ShowTime.
    sequence.Insert(0,
                    Engine::TransformTweens::Scale(transform(), Engine::Vector3(1, 1, 1), config.ShowTime()));
    return sequence.SetLink(this);
}

Engine::Sequence Window::CreateHideTween() {
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    // Scale and alpha are set to their full values first, so the hide starts from the fully shown
    // look.
    transform().SetLocalScale({1, 1, 1});
    const Windows::WindowConfig& config = WindowConfig();
    if (auto* group = GetComponent<Engine::UI::CanvasGroup>(); group && config.SelfStartAlpha() < 1) {
        group->SetAlpha(1);
        sequence.Insert(
            0, FadeGroup(*group, config.SelfStartAlpha(), config.ShowTime()).SetEase(Engine::Ease::InSine));
    }
    // With a StartScale of 0.5, for example, the popup shrinks from 1 to 0.5 and is then switched
    // off by BuildHideTween's callback.
    const float s = config.StartScale();
    sequence.Insert(0,
                    Engine::TransformTweens::Scale(transform(), Engine::Vector3(s, s, s), config.ShowTime()));
    return sequence.SetLink(this);
}

void Window::OnDestroy() {
    // Killed without completing, so the end callbacks, which use this window, don't run while it
    // is being destroyed.
    if (m_ShowTween.IsActive()) {
        m_ShowTween.Kill(false);
    }
}

} // namespace Common::Windows
