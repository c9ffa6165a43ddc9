#pragma once
// The dimmer: a full-screen image that fades between a transparent and the active colour in real time,
// and reports taps. A fade interrupted half-way continues in the other direction from the colour it had
// reached.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Type.h"
#include "engine/ui/EventInterfaces.h"
#include "libs/windows/Runtime/Background/BackgroundConfig.h"

namespace Engine::UI {
class Image;
}

namespace App::Core::Windows::Runtime::Background {

class DefaultFade : public Engine::Component, public Engine::UI::IPointerClickHandler {
    DIGSITE_REFLECTED;

public:
    void Initialize(const BackgroundConfig& config);
    // Re-parents and stretches the dimmer over the whole screen (and the padding beyond it) under the
    // window's parent; nothing when the parent is the same and there is no safe area to fit.
    void ReconfigureForWindow(const FadeArgs& args);
    void Show();
    void Hide();
    void TurnOff();
    void Animate(const Engine::Color& start, const Engine::Color& end, float duration,
                 std::function<void()> completion);
    void BreakCurrentAnimation();
    void ChangeActiveColor(const Engine::Color& color);
    void SetDefaultActiveColor();

    [[nodiscard]] Engine::Event<>& BackgroundClickEvent() { return m_BackgroundClickEvent; }
    [[nodiscard]] bool IsActiveColorChanged() const { return m_IsActiveColorChanged; }
    [[nodiscard]] const Engine::Color& ActiveColor() const { return m_ActiveColor; }
    [[nodiscard]] float Progress() const { return m_Progress; }
    [[nodiscard]] Engine::UI::Image* Image() const { return m_Image.Get(); }

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

private:
    Engine::Routine Fade(Engine::Color start, Engine::Color end, float duration,
                         std::function<void()> completion);
    [[nodiscard]] bool IsFading() const;

    Engine::Ref<Engine::UI::Image> m_Image;
    float m_FadeInDuration = 0;
    float m_FadeOutDuration = 0;
    Engine::Ref<Engine::UI::RectTransform> m_RectTransform;
    Engine::Color m_ActiveColor;
    Engine::Color m_InactiveColor;
    Engine::Color m_DefaultActiveColor;
    float m_Progress = 0;
    Engine::Coroutine m_CurrentRoutine;
    bool m_IsActiveColorChanged = false;
    Padding m_Padding;
    Engine::Event<> m_BackgroundClickEvent;
};

class DefaultFadeFactory {
public:
    // A new object "Windows Background (DefaultFade)" with a rect transform, an image and the dimmer.
    [[nodiscard]] DefaultFade* Create(const BackgroundConfig& config) const;
};

} // namespace App::Core::Windows::Runtime::Background
