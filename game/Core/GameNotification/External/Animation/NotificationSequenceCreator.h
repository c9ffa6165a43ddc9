#pragma once
// Builds the notification fades: a panel and a text tweened together to a colour over 0.3 s, and the
// show-then-hide sequence (in, 1.5 s on screen, out: 2.1 s in all). One creator serves every view.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI

namespace Core::GameNotification::External::Animation {

class NotificationSequenceCreator {
public:
    static constexpr float kFade = 0.3f;
    static constexpr float kDelay = 1.5f;

    [[nodiscard]] Engine::Sequence CreateSequence() const;
    Engine::Sequence CreateShowAnimation(const Engine::Ref<Engine::UI::Text>& text, const Engine::Ref<Engine::UI::Image>& panel,
                                         const Engine::Color& panelColor, const Engine::Color& textColor,
                                         Engine::Sequence sequence) const;
    Engine::Sequence CreateHideAnimation(const Engine::Ref<Engine::UI::Text>& text, const Engine::Ref<Engine::UI::Image>& panel,
                                         const Engine::Color& panelColor, const Engine::Color& textColor,
                                         Engine::Sequence sequence) const;
    Engine::Sequence CreateHideAnimationWithADelay(const Engine::Ref<Engine::UI::Text>& text,
                                                   const Engine::Ref<Engine::UI::Image>& panel,
                                                   const Engine::Color& panelColor, const Engine::Color& textColor,
                                                   Engine::Sequence sequence) const;
    [[nodiscard]] Engine::Sequence CreateNotificationShowAndHideSequence(
        const Engine::Ref<Engine::UI::Text>& text, const Engine::Ref<Engine::UI::Image>& panel,
        const Engine::Color& closePanelColor, const Engine::Color& closeTextColor, const Engine::Color& showPanelColor,
        const Engine::Color& showTextColor) const;
};

} // namespace Core::GameNotification::External::Animation
