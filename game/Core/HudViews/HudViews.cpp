/*
 * Ties the HUD components' fields to their reflected names and holds the small methods through
 * which gameplay code drives them. Data runs one way, from the caller into texts, sprites, fills
 * and active flags, while clicks come back through the stored actions. A widget whose reference is
 * empty is skipped. TaskView alone follows a shared object: it stays connected to the info's
 * update event until another info is set or the view goes.
 */
#include "Core/HudViews/HudViews.h"

#include "Core/HudViews/TrevikControls.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "Core/Tech/UI/Elements/ProgressUI.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using Trevik::Joystick;
using Trevik::MobileButton;
// The strings are separate from the C++ names: renaming a member leaves its reflected name as it
// was. The click interface listed last is served by the button's CanClick and Click.
DIGSITE_TYPE(Trevik::MobileButton, "Trevik.MobileButton")
    .Field("m_IconImage", &MobileButton::m_IconImage)
    .Field("m_Image", &MobileButton::m_Image)
    .Field("m_OnPressedTransition", &MobileButton::m_OnPressedTransition)
    .Field("m_OnReleasedTransition", &MobileButton::m_OnReleasedTransition)
    .Field("m_DisabledColor", &MobileButton::m_DisabledColor)
    .Field("m_TransitionDuration", &MobileButton::m_TransitionDuration)
    .Field("m_ButtonMode", &MobileButton::m_ButtonMode)
    .Field("m_IsInteractable", &MobileButton::m_IsInteractable)
    .Implements<Engine::IClickTarget>();
// The canvas is not among the fields, as Start looks it up in the parents.
DIGSITE_TYPE(Trevik::Joystick, "Trevik.Joystick")
    .Field("m_JoystickMode", &Joystick::m_JoystickMode)
    .Field("m_HandleRectTransform", &Joystick::m_HandleRectTransform)
    .Field("m_HandleBaseRectTransform", &Joystick::m_HandleBaseRectTransform)
    .Field("m_JoystickTouchArea", &Joystick::m_JoystickTouchArea)
    .Field("m_JoystickTouchAreaImage", &Joystick::m_JoystickTouchAreaImage);

using Core::ChangeItem::ChangeInstrumentButton;
DIGSITE_TYPE(Core::ChangeItem::ChangeInstrumentButton, "Core.ChangeItem.ChangeInstrumentButton")
    .Field("m_Button", &ChangeInstrumentButton::m_Button)
    .Field("m_ImageIcon", &ChangeInstrumentButton::m_ImageIcon)
    .Field("m_DrillIcon", &ChangeInstrumentButton::m_DrillIcon)
    .Field("m_ShovelIcon", &ChangeInstrumentButton::m_ShovelIcon);

namespace Core::ChangeItem {
// Each call adds one more listener, so call it once per action. An empty action is not added.
void ChangeInstrumentButton::SetAction(std::function<void()> action) {
    if (auto* button = m_Button.Get(); button && action) {
        button->AddClickListener(std::move(action));
    }
}

void ChangeInstrumentButton::UpdateView(bool isDrillEnabled) {
    if (auto* icon = m_ImageIcon.Get()) {
        // The icon is the tool a press would bring: with the drill on (true) it is m_ShovelIcon.
        icon->SetSprite(Engine::UI::Sprites::Load(isDrillEnabled ? m_ShovelIcon : m_DrillIcon));
    }
}
} // namespace Core::ChangeItem

using Core::Player::PlayerInput::PlayerInputBlockGraphic;
using Core::Player::PlayerInput::PlayerInputUnsafeGraphic;
DIGSITE_TYPE(Core::Player::PlayerInput::PlayerInputBlockGraphic,
             "Core.Player.PlayerInput.PlayerInputBlockGraphic")
    .Field("ShovelUpgrade", &PlayerInputBlockGraphic::ShovelUpgrade)
    .Field("Dig", &PlayerInputBlockGraphic::Dig)
    .Field("Jetpack", &PlayerInputBlockGraphic::Jetpack)
    .Field("Jump", &PlayerInputBlockGraphic::Jump)
    .Field("Flashlight", &PlayerInputBlockGraphic::Flashlight)
    .Field("Bomb", &PlayerInputBlockGraphic::Bomb)
    .Field("Inventory", &PlayerInputBlockGraphic::Inventory)
    .Field("Settings", &PlayerInputBlockGraphic::Settings)
    .Field("SaleInventory", &PlayerInputBlockGraphic::SaleInventory)
    .Field("Flag", &PlayerInputBlockGraphic::Flag)
    .Field("ChangeInstrument", &PlayerInputBlockGraphic::ChangeInstrument);
DIGSITE_TYPE(Core::Player::PlayerInput::PlayerInputUnsafeGraphic,
             "Core.Player.PlayerInput.PlayerInputUnsafeGraphic")
    .Field("Joystick", &PlayerInputUnsafeGraphic::Joystick);

DIGSITE_TYPE(Core::Health::HealthView, "Core.Health.HealthView")
    .Field("Progress", &Core::Health::HealthView::Progress)
    .Field("Restore", &Core::Health::HealthView::Restore);
// The three colours are the targets HealthDamageTint tweens to. Their defaults stand in the class.
DIGSITE_TYPE(Core::Health::HealthDamageView, "Core.Health.HealthDamageView")
    .Field("m_CloseColor", &Core::Health::HealthDamageView::m_CloseColor)
    .Field("m_ShowColor", &Core::Health::HealthDamageView::m_ShowColor)
    .Field("m_AdditionalLavaColor", &Core::Health::HealthDamageView::m_AdditionalLavaColor)
    .Field("m_Image", &Core::Health::HealthDamageView::m_Image);
DIGSITE_TYPE(Core::Battery::BatteryView, "Core.Battery.BatteryView")
    .Field("Progress", &Core::Battery::BatteryView::Progress)
    .Field("Restore", &Core::Battery::BatteryView::Restore);

using Core::Ads::TemporaryUpgradeShovelAdsView;
DIGSITE_TYPE(Core::Ads::TemporaryUpgradeShovelAdsView, "Core.Ads.TemporaryUpgradeShovelAdsView")
    .Field("m_AvailableState", &TemporaryUpgradeShovelAdsView::m_AvailableState)
    .Field("m_InProgressState", &TemporaryUpgradeShovelAdsView::m_InProgressState)
    .Field("m_CooldownState", &TemporaryUpgradeShovelAdsView::m_CooldownState)
    .Field("m_ProgressImage", &TemporaryUpgradeShovelAdsView::m_ProgressImage)
    .Field("m_CooldownImage", &TemporaryUpgradeShovelAdsView::m_CooldownImage)
    .Field("m_Button", &TemporaryUpgradeShovelAdsView::m_Button);

void TemporaryUpgradeShovelAdsView::SetAction(std::function<void()> action) {
    if (auto* button = m_Button.Get()) {
        // Assigning the scoped connection cuts the previous listener, and the view's destruction
        // cuts the last one, so an action is not called for a view that is gone.
        m_Click = button->onClick().AddListener(std::move(action));
    }
}

void TemporaryUpgradeShovelAdsView::ShowState(const Engine::Ref<Engine::Object>& shown) {
    for (const auto* state : {&m_AvailableState, &m_InProgressState, &m_CooldownState}) {
        if (Engine::Object* object = state->Get()) {
            // Addresses are compared, not the objects referred to, so `shown` must be one of these
            // three members itself. SetCooldownState passes m_CooldownState: the third object goes
            // on, the other two off. A copy of the reference would match none and hide all three.
            object->SetActive(state == &shown);
        }
    }
}

void TemporaryUpgradeShovelAdsView::SetProgressValue(float value) {
    // Both images take the same value, so the caller need not know which state shows.
    for (const auto* image : {&m_ProgressImage, &m_CooldownImage}) {
        if (auto* i = image->Get()) {
            i->SetFillAmount(value);
        }
    }
}

// The task info and its connection are run-time state and are not listed; SetInfo fills them.
DIGSITE_TYPE(::TaskView, "TaskView")
    .Field("m_Text", &::TaskView::m_Text)
    .Field("m_PercentText", &::TaskView::m_PercentText)
    .Field("m_DoneImage", &::TaskView::m_DoneImage);
DIGSITE_TYPE(::TaskViewContainer, "TaskViewContainer")
    .Field("FirstTask", &::TaskViewContainer::FirstTask)
    .Field("SecondTask", &::TaskViewContainer::SecondTask);

void TaskView::SetInfo(std::shared_ptr<Core::Task::TaskUpdateInfo> info) {
    // The old info is disconnected before the swap, so its updates can no longer refresh this
    // panel.
    m_OnUpdate.Disconnect();
    m_TaskUpdateInfo = std::move(info);
    // A null info only detaches the panel: the texts and the done mark stay as they were.
    if (!m_TaskUpdateInfo) {
        return;
    }
    SetPercent();
    if (m_Text) {
        m_Text->SetText(m_TaskUpdateInfo->Text);
    }
    // The lambda holds a bare `this`. That works because the connection is a member and ends with
    // the view; being declared after the info, it is also destroyed before the info is released.
    m_OnUpdate = m_TaskUpdateInfo->OnUpdateInfo.Connect([this] { TaskUpdateInfoOnOnUpdateInfo(); });
    // The event reports later changes only, so the first refresh is made by hand. A task already
    // done when it is set gets its mark here.
    TaskUpdateInfoOnOnUpdateInfo();
}

void TaskView::TaskUpdateInfoOnOnUpdateInfo() {
    // SetPercent reads the info without a check, so its callers have to make sure there is one.
    if (!m_TaskUpdateInfo) {
        return;
    }
    SetPercent();
    if (m_DoneImage) {
        m_DoneImage->gameObject().SetActive(m_TaskUpdateInfo->IsDone);
    }
}

void TaskView::SetPercent() {
    if (m_PercentText) {
        // Percent is a share, not a count of percent: the P format multiplies by 100, so 0.25
        // shows as 25 percent.
        m_PercentText->SetText(Engine::Format("{0:P}", m_TaskUpdateInfo->Percent));
    }
}
