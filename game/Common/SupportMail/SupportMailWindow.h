#pragma once
// The mailbox's views, which nothing opens yet: the letters window of the older popup stack (one letter
// at a time, its rewards taken with a button, then the next letter swapped in), a reward row and the
// mailbox button.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/SupportMail/SupportMailRecords.h"
#include "Common/Windows/Window.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {
class Button;
class Image;
class Sprite;
class Text;
} // namespace Engine::UI

namespace Common::SupportMail {

class SupportMailWindow final : public Common::Windows::Window {
public:
    // The letter that was read (its "m_View" now 1).
    Engine::Event<const PlayerRemoteDataMessage&> OnMessageRead;

    // Binds the rewards button to AtGetRewardClick and the close button to Hide.
    void Init();
    // Keeps the letters and shows the first unread one, if any.
    void SetValues(std::vector<PlayerRemoteDataMessage> messages);
    // The letter on show; null when none is left.
    [[nodiscard]] PlayerRemoteDataMessage* GetActiveMessage();
    void ValidateView();
    void DoSwapMessage();
    void SetButtonsEnable(bool enabled);
    // Logs the letter's coins and gems (nothing is credited yet), marks it read, then shows the next
    // unread letter or hides the window.
    void AtGetRewardClick();
    void AtEndShow() override;
    void AtBecomeHide() override;
    void OnDestroy() override;

    Engine::Ref<Engine::UI::Text> m_TitleLabel;
    Engine::Ref<Engine::UI::Text> m_MessageLabel;
    Engine::Ref<Engine::UI::Button> m_GetRewardsButton;
    Engine::Ref<Engine::UI::Button> m_CloseButton;

private:
    DIGSITE_REFLECTED;
    std::vector<PlayerRemoteDataMessage> m_CachedMessages;
    // Index of the letter on show in m_CachedMessages.
    std::optional<size_t> m_ActiveMessage;
    Engine::Sequence m_SwapTween;
};

// One reward row: its icon and count.
class SupportMailWindowItem final : public Engine::Component {
public:
    SupportMailWindowItem& SetValues(std::shared_ptr<const Engine::UI::Sprite> icon, const std::string& text);

    Engine::Ref<Engine::UI::Image> m_IconImage;
    Engine::Ref<Engine::UI::Text> m_CountLabel;

private:
    DIGSITE_REFLECTED;
};

// The mailbox button: raises OnClick; DoShow pops it in from nothing.
class SupportMailButton final : public Engine::Component {
public:
    Engine::Event<> OnClick;

    void Start() override;
    void DoShow();
    [[nodiscard]] Engine::UI::Button* ButtonEntity() const { return m_Button.Get(); }
    void OnDestroy() override;

private:
    DIGSITE_REFLECTED;
    Engine::Ref<Engine::UI::Button> m_Button;
    Engine::Tween m_ScaleTween;
};

} // namespace Common::SupportMail
