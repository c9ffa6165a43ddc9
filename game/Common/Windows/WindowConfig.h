#pragma once
// How an older popup animates and dims the screen behind it.
#include "engine/core/Math.h"
#include "engine/reflect/Type.h"

namespace Common::Windows {

class WindowConfig {
    DIGSITE_REFLECTED;

public:
    WindowConfig() = default;
    WindowConfig(float showTime, float startScale, bool requersBack, bool allowBackClose, float backAlpha,
                 float selfStartAlpha, bool needUIGradient, bool useCustomBack, Engine::Color topColor,
                 Engine::Color bottomColor)
        : n_ShowTime(showTime), m_StartScale(startScale), m_RequersBack(requersBack),
          m_AllowBackClose(allowBackClose), m_BackAlpha(backAlpha), m_SelfStartAlpha(selfStartAlpha),
          m_NeedIUGradient(needUIGradient), m_UseCustomBack(useCustomBack), m_TopColor(topColor),
          m_BottomColor(bottomColor) {}

    // Seconds of the show and hide animations (and of the background's fade-out with the last popup).
    [[nodiscard]] float ShowTime() const { return n_ShowTime; }
    // The scale at the end of the hide animation.
    [[nodiscard]] float StartScale() const { return m_StartScale; }
    [[nodiscard]] bool RequersBack() const { return m_RequersBack; }
    // A tap on the background may close the popup.
    [[nodiscard]] bool AllowBackClose() const { return m_AllowBackClose; }
    [[nodiscard]] float BackAlpha() const { return m_BackAlpha; }
    // The popup's own alpha at the start of showing and the end of hiding; at 1 or more it is not animated.
    [[nodiscard]] float SelfStartAlpha() const { return m_SelfStartAlpha; }
    [[nodiscard]] bool NeedIUGradient() const { return m_NeedIUGradient; }
    [[nodiscard]] bool RequersSelfAlpha() const { return m_SelfStartAlpha < 1; }
    [[nodiscard]] bool GetUseCustomBack() const { return m_UseCustomBack; }
    [[nodiscard]] Engine::Color GetTopColor() const { return m_TopColor; }
    [[nodiscard]] Engine::Color GetBottomColor() const { return m_BottomColor; }

private:
    float n_ShowTime = 0.2f;
    float m_StartScale = 0.3f;
    bool m_RequersBack = true;
    bool m_AllowBackClose = true;
    float m_BackAlpha = 0.7f;
    float m_SelfStartAlpha = 0.7f;
    bool m_NeedIUGradient = false;
    bool m_UseCustomBack = false;
    Engine::Color m_TopColor{0, 0, 0, 0};
    Engine::Color m_BottomColor{0, 0, 0, 0};
};

} // namespace Common::Windows
