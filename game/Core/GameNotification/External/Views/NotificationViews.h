#pragma once
// The HUD's notification views: a standing one (shown until hidden) and two that show and hide themselves
// over 2.1 s, one of them with a formatted text. Each fades its panel and text between colours set in the
// HUD template.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI
namespace Core::GameNotification::External::Animation {
class NotificationSequenceCreator;
}

namespace Core::GameNotification::External::Views {

// The fields and the fades the three kinds share.
class NotificationViewBase : public Engine::Component {
public:
    // Remembers the creator and makes panel and text invisible.
    void Init(const Animation::NotificationSequenceCreator* creator);
    // Kills a running fade without completing it.
    void OnDestroy() override;
    [[nodiscard]] bool IsAnimating() const { return m_Sequence.IsActive(); }

    Engine::Ref<Engine::UI::Text> m_Text;
    Engine::Ref<Engine::UI::Image> m_Panel;
    Engine::Color m_ShowPanelColor{0, 0, 0, 0.6f}, m_ClosePanelColor{0, 0, 0, 0}, m_ShowTextColor{1, 1, 1, 1},
        m_CloseTextColor{1, 1, 1, 0};

protected:
    // Jumps a running fade to its end and stops it.
    void CompleteRunning();
    void Fade(const Engine::Color& panel, const Engine::Color& text);

    Engine::Sequence m_Sequence;
    const Animation::NotificationSequenceCreator* m_NotificationSequenceCreator = nullptr;
};

class NotificationView final : public NotificationViewBase {
public:
    void Show();
    void Hide();
    [[nodiscard]] bool IsShowed() const { return m_IsShowed; }

    bool m_IsShowed = false;
};

class ShowAndHideWithADelayNotificationView : public NotificationViewBase {
public:
    // Fades in, waits 1.5 s and fades out; a new Show completes a running one at once and starts again.
    void Show();
};

class ShowAndHideWithDelayAndTextNotificationView final : public ShowAndHideWithADelayNotificationView {
public:
    // Sets the text to the format with `text` for {0}, then shows.
    void Show(const std::string& text);

    std::string m_Format = "+{0}";
};

} // namespace Core::GameNotification::External::Views
