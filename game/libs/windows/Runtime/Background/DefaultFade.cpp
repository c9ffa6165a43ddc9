/*
 * Fades the dimmer's image with a coroutine that blends its colour over real time. Show and Hide
 * both go through Animate, which stops a running fade before it starts the next; Fade then writes
 * the image each frame, and after a hide the object is switched off. m_Progress is shared between
 * them and carries a half-finished fade over into the opposite one. Initialize must come first, as
 * it finds the image and stores the colours, padding and durations the rest use.
 */
#include "libs/windows/Runtime/Background/DefaultFade.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(App::Core::Windows::Runtime::Background::DefaultFade,
             "App.Core.Windows.Runtime.Background.DefaultFade");

namespace App::Core::Windows::Runtime::Background {

void DefaultFade::Initialize(const BackgroundConfig& config) {
    m_RectTransform = &Engine::UI::RectTransform::Ensure(gameObject());
    auto* image = GetComponent<Engine::UI::Image>();
    if (!image) {
        image = gameObject().AddComponent<Engine::UI::Image>();
    }
    m_Image = image;
    m_ActiveColor = config.Color;
    m_DefaultActiveColor = config.Color;
    // The same red, green and blue with zero alpha, so fading to the configured colour changes
    // only the opacity.
    m_InactiveColor = Engine::Color(config.Color.r, config.Color.g, config.Color.b, 0);
    m_Padding = config.Padding;
    m_FadeInDuration = config.FadeInDuration;
    m_FadeOutDuration = config.FadeOutDuration;
    image->SetColor(m_InactiveColor);
    gameObject().SetActive(false);
}

void DefaultFade::ReconfigureForWindow(const FadeArgs& args) {
    Engine::UI::RectTransform* rt = m_RectTransform.Get();
    if (!rt) {
        return;
    }
    const Engine::Transform* currentParent = transform().parent();
    const Engine::Transform* newParent = args.Parent ? &args.Parent->transform() : nullptr;
    const Engine::Rect& area = args.SafeArea.Rect;
    if (currentParent == newParent && area == Engine::Rect{}) {
        return;
    }
    transform().SetParent(args.Parent ? &args.Parent->transform() : nullptr, false);
    transform().SetLocalScale({1, 1, 1});
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    // The safe area and the screen are in pixels, the offsets in the parent's canvas units.
    float scale = 1;
    if (args.Parent) {
        if (const Engine::UI::Canvas* canvas = Engine::UI::UISystem::CanvasOf(args.Parent->gameObject())) {
            scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
        }
    }
    const float width = args.SafeArea.Screen.Width / scale, height = args.SafeArea.Screen.Height / scale;
    const float x = area.x / scale, y = area.y / scale, w = area.width / scale, h = area.height / scale;
    rt->SetSizeDelta({width, height});
    // Undoes the safe area's inset for a parent that fills that area. With scale 2, a screen 2000
    // pixels high and an area at y 100 with height 1800, the units are 1000, 50 and 900. Without
    // padding the bottom offset is -50 and the top one 1000 - (50 + 900) = 50, so the dimmer
    // reaches 50 units past the parent at both ends.
    rt->SetOffsetMin({m_Padding.Left() - x, m_Padding.Down() - y});
    rt->SetOffsetMax({width - (x + w) + m_Padding.Right(), height - (y + h) + m_Padding.Up()});
}

bool DefaultFade::IsFading() const {
    return m_CurrentRoutine.Valid() && Engine::Scheduler::Instance().IsRunning(m_CurrentRoutine);
}

void DefaultFade::Show() {
    gameObject().SetActive(true);
    Animate(m_InactiveColor, m_ActiveColor, m_FadeInDuration, nullptr);
}

void DefaultFade::Hide() {
    if (!gameObject().activeInHierarchy()) {
        // A dimmer that was never shown (made while windows stayed on the stack) has nothing to fade.
        if (Engine::UI::Image* image = m_Image.Get()) {
            image->SetColor(m_InactiveColor);
        }
        m_Progress = 0;
        return;
    }
    Animate(m_ActiveColor, m_InactiveColor, m_FadeOutDuration, [this] { TurnOff(); });
}

void DefaultFade::TurnOff() {
    gameObject().SetActive(false);
}

void DefaultFade::Animate(const Engine::Color& start, const Engine::Color& end, float duration,
                          std::function<void()> completion) {
    if (IsFading()) {
        StopCoroutine(m_CurrentRoutine);
        // The new fade runs the other way, so the part already done becomes the part left. With
        // both durations at 0.4 s, a fade-in stopped at 0.25 gives 0.75: Fade backdates its start
        // by 0.3 s, begins at a quarter of the active opacity and has 0.1 s to go.
        m_Progress = 1 - m_Progress;
    }
    m_CurrentRoutine = StartCoroutine(Fade(start, end, duration, std::move(completion)));
}

Engine::Routine DefaultFade::Fade(Engine::Color start, Engine::Color end, float duration,
                                  std::function<void()> completion) {
    const double startTime =
        Engine::Time::realtimeSinceStartupAsDouble() - static_cast<double>(m_Progress) * duration;
    while (m_Progress < 1) {
        const double elapsed = Engine::Time::realtimeSinceStartupAsDouble() - startTime;
        // A zero duration goes straight to the end colour without dividing by zero, and the
        // completion still waits for the next frame. A late frame can push the ratio past 1, and
        // flipping that gives a value below 0, hence the clamp on both sides.
        m_Progress = duration > 0 ? static_cast<float>(elapsed / duration) : 1.0f;
        if (Engine::UI::Image* image = m_Image.Get()) {
            image->SetColor(Engine::Color::Lerp(start, end, std::clamp(m_Progress, 0.0f, 1.0f)));
        }
        co_await Engine::NextFrame{};
    }
    if (Engine::UI::Image* image = m_Image.Get()) {
        image->SetColor(end);
    }
    m_Progress = 0;
    if (completion) {
        completion();
    }
}

void DefaultFade::BreakCurrentAnimation() {
    if (IsFading()) {
        StopCoroutine(m_CurrentRoutine);
        // Flipped here as in Animate, so a following fade the other way resumes from the colour
        // reached. The routine no longer counts as running by then, so Animate does not flip it a
        // second time.
        m_Progress = 1 - m_Progress;
    }
}

void DefaultFade::ChangeActiveColor(const Engine::Color& color) {
    m_ActiveColor = color;
    m_IsActiveColorChanged = true;
}

void DefaultFade::SetDefaultActiveColor() {
    if (m_IsActiveColorChanged) {
        m_ActiveColor = m_DefaultActiveColor;
        m_IsActiveColorChanged = false;
    }
}

void DefaultFade::OnPointerClick(Engine::UI::PointerEventData&) {
    m_BackgroundClickEvent.Invoke();
}

DefaultFade* DefaultFadeFactory::Create(const BackgroundConfig& config) const {
    Engine::Object* object = Engine::Object::Create("Windows Background (DefaultFade)");
    Engine::UI::RectTransform::Ensure(*object);
    object->AddComponent<Engine::UI::Image>();
    auto* fade = object->AddComponent<DefaultFade>();
    fade->Initialize(config);
    return fade;
}

} // namespace App::Core::Windows::Runtime::Background
