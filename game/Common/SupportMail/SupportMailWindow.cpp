/*
 * Presents unread mailbox letters one at a time and runs the tweens around them. SetValues picks
 * the first unread letter and ValidateView writes it to the labels. A rewards click marks that
 * letter read, raises OnMessageRead and runs SetValues again on the same list, then either
 * animates the swap or hides the window. The buttons react only after Init has bound them. The
 * reward row and the mailbox button are separate components that share no state with the window.
 */
#include "Common/SupportMail/SupportMailWindow.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace SM = Common::SupportMail;

// Only the label and button references are registered; the letters, the active index and the swap
// tween are runtime state.
DIGSITE_TYPE(SM::SupportMailWindow, "Common.SupportMail.SupportMailWindow")
    .Module("Common")
    .Base<Common::Windows::Window>()
    .Field("m_TitleLabel", &SM::SupportMailWindow::m_TitleLabel)
    .Field("m_MessageLabel", &SM::SupportMailWindow::m_MessageLabel)
    .Field("m_GetRewardsButton", &SM::SupportMailWindow::m_GetRewardsButton)
    .Field("m_CloseButton", &SM::SupportMailWindow::m_CloseButton);
DIGSITE_TYPE(SM::SupportMailWindowItem, "Common.SupportMail.SupportMailWindowItem")
    .Module("Common")
    .Field("m_IconImage", &SM::SupportMailWindowItem::m_IconImage)
    .Field("m_CountLabel", &SM::SupportMailWindowItem::m_CountLabel);
DIGSITE_TYPE(SM::SupportMailButton, "Common.SupportMail.SupportMailButton").Module("Common");

namespace Common::SupportMail {

namespace {
constexpr float kSwapTime = 0.2f;

// The lambdas hold the group through a Ref, so once the group is gone the tween reads 1.0 and
// writes nothing.
Engine::Tween GroupAlpha(Engine::UI::CanvasGroup* group, float to) {
    Engine::Ref<Engine::UI::CanvasGroup> ref(group);
    return Engine::Tweens::To([ref] { return ref ? ref->alpha() : 1.0f; },
                              [ref](float v) {
                                  if (ref) {
                                      ref->SetAlpha(v);
                                  }
                              },
                              to, kSwapTime);
}
} // namespace

// Clearing first means a repeated Init leaves one handler per button, but it also drops listeners
// added by others.
void SupportMailWindow::Init() {
    if (auto* button = m_GetRewardsButton.Get()) {
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([this] { AtGetRewardClick(); });
    }
    if (auto* button = m_CloseButton.Get()) {
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([this] { Hide(); });
    }
}

void SupportMailWindow::SetValues(std::vector<PlayerRemoteDataMessage> messages) {
    m_CachedMessages = std::move(messages);
    m_ActiveMessage.reset();
    // List order decides what is shown. With m_View values 1, 0, 0 this stops at index 1; after
    // that letter is marked read the next search stops at 2, and after that one m_ActiveMessage
    // stays empty.
    for (size_t i = 0; i < m_CachedMessages.size(); ++i) {
        if (!m_CachedMessages[i].IsWatched()) {
            m_ActiveMessage = i;
            break;
        }
    }
    // With an empty list, or one that is fully read, the labels keep their previous text.
    if (m_ActiveMessage) {
        ValidateView();
    }
}

// The result points into m_CachedMessages, so it must not be kept across a SetValues call, which
// replaces the list.
PlayerRemoteDataMessage* SupportMailWindow::GetActiveMessage() {
    return m_ActiveMessage ? &m_CachedMessages[*m_ActiveMessage] : nullptr;
}

void SupportMailWindow::ValidateView() {
    const PlayerRemoteDataMessage* message = GetActiveMessage();
    if (!message) {
        return;
    }
    if (auto* title = m_TitleLabel.Get()) {
        title->SetText(message->Title());
    }
    if (auto* body = m_MessageLabel.Get()) {
        body->SetText(message->Message());
    }
    Engine::Debug::Log(Engine::Format("gems: {0} and coins: {1}", message->GetGems(), message->GetCoins()));
}

void SupportMailWindow::AtGetRewardClick() {
    PlayerRemoteDataMessage* message = GetActiveMessage();
    if (!message) {
        return;
    }
    if (message->GetCoins() > 0) {
        Engine::Debug::Log(Engine::Format("Add coins: {0}", message->GetCoins()));
    }
    if (message->GetGems() > 0) {
        Engine::Debug::LogError("ADDD GEMS");
    }
    // Has to come before the new search, which would otherwise find this same letter again.
    message->SetIsWatched(true);
    OnMessageRead.Invoke(*message);
    // The handlers may have changed the list: the next unread letter is looked for afresh.
    SetValues(std::move(m_CachedMessages));
    if (m_ActiveMessage) {
        DoSwapMessage();
    } else {
        Hide();
    }
}

// Shrinks and fades the window for 0.2 seconds, then restores it for another 0.2. The buttons stay
// disabled throughout, so a second click cannot take the next letter during the swap.
void SupportMailWindow::DoSwapMessage() {
    SetButtonsEnable(false);
    // Two running sequences would both drive the same scale and alpha, so the earlier one ends
    // first.
    if (m_SwapTween.IsActive()) {
        m_SwapTween.Kill(false);
    }
    auto* group = GetComponent<Engine::UI::CanvasGroup>();
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.Append(Engine::TransformTweens::Scale(transform(), 0.6f, kSwapTime));
    if (group) {
        // Joined to the scale step so both run together; without a CanvasGroup only the scale is
        // animated.
        sequence.Join(GroupAlpha(group, 0.4f));
    }
    sequence.AppendCallback([this] { ValidateView(); });
    sequence.Append(Engine::TransformTweens::Scale(transform(), 1.0f, kSwapTime));
    if (group) {
        sequence.Join(GroupAlpha(group, 1.0f));
    }
    sequence.AppendCallback([this] { SetButtonsEnable(true); });
    // The callbacks capture this, so the sequence is linked to the component's lifetime.
    m_SwapTween = sequence.SetLink(this);
}

void SupportMailWindow::SetButtonsEnable(bool enabled) {
    for (auto* button : {m_GetRewardsButton.Get(), m_CloseButton.Get()}) {
        if (button) {
            button->SetInteractable(enabled);
        }
    }
}

// Together with AtBecomeHide this limits clicks to the time when the window is fully shown.
void SupportMailWindow::AtEndShow() {
    Window::AtEndShow();
    SetButtonsEnable(true);
}

void SupportMailWindow::AtBecomeHide() {
    Window::AtBecomeHide();
    SetButtonsEnable(false);
}

void SupportMailWindow::OnDestroy() {
    if (m_SwapTween.IsActive()) {
        m_SwapTween.Kill(false);
    }
    Window::OnDestroy();
}

// Returns the row itself so that calls can be chained; an unassigned image or label is skipped.
SupportMailWindowItem& SupportMailWindowItem::SetValues(std::shared_ptr<const Engine::UI::Sprite> icon,
                                                        const std::string& text) {
    if (auto* image = m_IconImage.Get()) {
        image->SetSprite(std::move(icon));
    }
    if (auto* label = m_CountLabel.Get()) {
        label->SetText(text);
    }
    return *this;
}

void SupportMailButton::Start() {
    m_Button = Engine::Ref<Engine::UI::Button>(GetComponent<Engine::UI::Button>());
    if (auto* button = m_Button.Get()) {
        button->onClick().AddListener([this] { OnClick.Invoke(); });
    }
}

void SupportMailButton::DoShow() {
    // An earlier pop-in still running would fight the new one over the scale, which restarts from
    // zero here.
    if (m_ScaleTween.IsActive()) {
        m_ScaleTween.Kill(false);
    }
    transform().SetLocalScale({0, 0, 0});
    m_ScaleTween = Engine::TransformTweens::Scale(transform(), 1.0f, 0.4f).SetLink(this);
}

void SupportMailButton::OnDestroy() {
    if (m_ScaleTween.IsActive()) {
        m_ScaleTween.Kill(false);
    }
}

} // namespace Common::SupportMail
