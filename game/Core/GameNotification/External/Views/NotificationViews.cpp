/*
 * Fades a notification's panel and text between their show and close colours, holding one sequence
 * per view in m_Sequence. The standing view fades one way per call and remembers its state in
 * m_IsShowed, while the timed views play in, wait and out as one sequence and keep no state. Show
 * and Hide first finish whatever is running, so a new fade starts from settled colours. Init must
 * have supplied the creator, or nothing is animated.
 */
#include "Core/GameNotification/External/Views/NotificationViews.h"

#include "Core/GameNotification/External/Animation/NotificationSequenceCreator.h"
#include "engine/core/Format.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace NV = Core::GameNotification::External::Views;

DIGSITE_TYPE(Core::GameNotification::External::Views::NotificationViewBase,
             "Core.GameNotification.External.Views.NotificationViewBase")
    .Field("m_Text", &NV::NotificationViewBase::m_Text)
    .Field("m_Panel", &NV::NotificationViewBase::m_Panel)
    .Field("m_ShowPanelColor", &NV::NotificationViewBase::m_ShowPanelColor)
    .Field("m_ClosePanelColor", &NV::NotificationViewBase::m_ClosePanelColor)
    .Field("m_ShowTextColor", &NV::NotificationViewBase::m_ShowTextColor)
    .Field("m_CloseTextColor", &NV::NotificationViewBase::m_CloseTextColor);
DIGSITE_TYPE(Core::GameNotification::External::Views::NotificationView,
             "Core.GameNotification.External.Views.NotificationView")
    .Base<NV::NotificationViewBase>();
DIGSITE_TYPE(Core::GameNotification::External::Views::ShowAndHideWithADelayNotificationView,
             "Core.GameNotification.External.Views.ShowAndHideWithADelayNotificationView")
    .Base<NV::NotificationViewBase>();
DIGSITE_TYPE(Core::GameNotification::External::Views::ShowAndHideWithDelayAndTextNotificationView,
             "Core.GameNotification.External.Views.ShowAndHideWithDelayAndTextNotificationView")
    .Base<NV::ShowAndHideWithADelayNotificationView>()
    .Field("m_Format", &NV::ShowAndHideWithDelayAndTextNotificationView::m_Format);

namespace Core::GameNotification::External::Views {

namespace {
// Only the alpha changes; the red, green and blue set in the template stay.
template <typename G> void SetAlpha(const Engine::Ref<G>& graphic, float alpha) {
    if (auto* g = graphic.Get()) {
        Engine::Color c = g->color();
        c.a = alpha;
        g->SetColor(c);
    }
}
} // namespace

// The creator is borrowed, not owned, and has to outlive the view.
void NotificationViewBase::Init(const Animation::NotificationSequenceCreator* creator) {
    m_NotificationSequenceCreator = creator;
    SetAlpha(m_Text, 0);
    SetAlpha(m_Panel, 0);
}

void NotificationViewBase::OnDestroy() {
    // A sequence left running would go on changing the text and panel after the view is gone.
    if (m_Sequence.IsActive()) {
        m_Sequence.Kill(false);
    }
}

// Complete comes before Kill because killing alone would freeze the colours midway, for example a
// panel at alpha 0.3 on its way to 0.6.
void NotificationViewBase::CompleteRunning() {
    if (m_Sequence.IsActive()) {
        m_Sequence.Complete();
        m_Sequence.Kill(false);
    }
}

// Serves both directions, since the show animation simply tweens to the colours it is given; Hide
// passes the close colours.
void NotificationViewBase::Fade(const Engine::Color& panel, const Engine::Color& text) {
    if (!m_NotificationSequenceCreator) {
        return;
    }
    m_Sequence = m_NotificationSequenceCreator->CreateShowAnimation(
        m_Text, m_Panel, panel, text, m_NotificationSequenceCreator->CreateSequence());
}

void NotificationView::Show() {
    CompleteRunning();
    if (m_IsShowed) {
        return;
    }
    Fade(m_ShowPanelColor, m_ShowTextColor);
    // Set as the fade starts, not when it ends. A Hide 0.1 s into the fade-in therefore still
    // counts: it jumps to the full colours and fades out from there.
    m_IsShowed = true;
}

void NotificationView::Hide() {
    CompleteRunning();
    if (!m_IsShowed) {
        return;
    }
    Fade(m_ClosePanelColor, m_CloseTextColor);
    m_IsShowed = false;
}

void ShowAndHideWithADelayNotificationView::Show() {
    CompleteRunning();
    if (!m_NotificationSequenceCreator) {
        return;
    }
    // The close colours go before the show colours here. All four share one type, so the compiler
    // would not notice a swap.
    m_Sequence = m_NotificationSequenceCreator->CreateNotificationShowAndHideSequence(
        m_Text, m_Panel, m_ClosePanelColor, m_CloseTextColor, m_ShowPanelColor, m_ShowTextColor);
}

void ShowAndHideWithDelayAndTextNotificationView::Show(const std::string& text) {
    if (auto* label = m_Text.Get()) {
        label->SetText(Engine::Format(m_Format, text));
    }
    // The qualified name is required, as this class's Show(text) hides the base's Show().
    ShowAndHideWithADelayNotificationView::Show();
}

} // namespace Core::GameNotification::External::Views
