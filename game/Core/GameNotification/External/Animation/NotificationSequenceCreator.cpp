/*
 * Builds the colour fades that show and hide a notification's panel and text. Showing and hiding
 * are the same pair of tweens and differ only in the target colours, so the caller decides what
 * "closed" looks like. The combined sequence fades in, waits and fades out on one timeline.
 */
#include "Core/GameNotification/External/Animation/NotificationSequenceCreator.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Core::GameNotification::External::Animation {

namespace {
// A colour tween of a graphic that does nothing once the graphic is gone.
template <typename G> Engine::Tween ColorTo(const Engine::Ref<G>& graphic, const Engine::Color& color, float duration) {
    // The Ref is captured by value and checked at each use, since the tween can outlive the
    // graphic. The getter then reports transparent black and the setter does nothing.
    return Engine::Tweens::To(
        [graphic] { return graphic ? graphic->color() : Engine::Color(0, 0, 0, 0); },
        [graphic](const Engine::Color& c) {
            if (auto* g = graphic.Get()) {
                g->SetColor(c);
            }
        },
        color, duration);
}
} // namespace

Engine::Sequence NotificationSequenceCreator::CreateSequence() const {
    return Engine::Tweens::NewSequence();
}

Engine::Sequence NotificationSequenceCreator::CreateShowAnimation(const Engine::Ref<Engine::UI::Text>& text,
                                                                  const Engine::Ref<Engine::UI::Image>& panel,
                                                                  const Engine::Color& panelColor,
                                                                  const Engine::Color& textColor,
                                                                  Engine::Sequence sequence) const {
    // Append puts the panel's fade at the end of the sequence and Join starts the text's fade
    // together with it, so the pair adds kFade to the length, not twice that.
    sequence.Append(ColorTo(panel, panelColor, kFade)).Join(ColorTo(text, textColor, kFade));
    return sequence;
}

Engine::Sequence NotificationSequenceCreator::CreateHideAnimation(const Engine::Ref<Engine::UI::Text>& text,
                                                                  const Engine::Ref<Engine::UI::Image>& panel,
                                                                  const Engine::Color& panelColor,
                                                                  const Engine::Color& textColor,
                                                                  Engine::Sequence sequence) const {
    // Works only as a hide when the closed colours are passed in; nothing here makes them
    // transparent.
    return CreateShowAnimation(text, panel, panelColor, textColor, sequence);
}

Engine::Sequence NotificationSequenceCreator::CreateHideAnimationWithADelay(const Engine::Ref<Engine::UI::Text>& text,
                                                                            const Engine::Ref<Engine::UI::Image>& panel,
                                                                            const Engine::Color& panelColor,
                                                                            const Engine::Color& textColor,
                                                                            Engine::Sequence sequence) const {
    // The delay comes before both tweens: the text waits as long as the panel.
    sequence.AppendInterval(kDelay);
    // The fades are appended after the interval, so they start kDelay after whatever the sequence
    // already held.
    return CreateShowAnimation(text, panel, panelColor, textColor, sequence);
}

Engine::Sequence NotificationSequenceCreator::CreateNotificationShowAndHideSequence(
    const Engine::Ref<Engine::UI::Text>& text, const Engine::Ref<Engine::UI::Image>& panel,
    const Engine::Color& closePanelColor, const Engine::Color& closeTextColor, const Engine::Color& showPanelColor,
    const Engine::Color& showTextColor) const {
    Engine::Sequence sequence = CreateSequence();
    // The returned sequence is dropped and the local one used again, which relies on copies of
    // Engine::Sequence sharing one timeline. The result lasts kFade + kDelay + kFade: with a fade
    // of 1 and a delay of 2, hiding would start at 3 and end at 4.
    CreateShowAnimation(text, panel, showPanelColor, showTextColor, sequence);
    return CreateHideAnimationWithADelay(text, panel, closePanelColor, closeTextColor, sequence);
}

} // namespace Core::GameNotification::External::Animation
