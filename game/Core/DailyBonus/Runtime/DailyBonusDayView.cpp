/*
 * Draws one day tile by writing its texts and icon and switching its state objects on or off.
 * Texts go to the labels of all states at once, so a later state change needs no new text.
 */
#include "Core/DailyBonus/Runtime/DailyBonusDayView.h"

#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using Core::DailyBonus::Runtime::DailyBonusDayView;

DIGSITE_TYPE(Core::DailyBonus::Runtime::DailyBonusDayView, "Core.DailyBonus.Runtime.DailyBonusDayView")
    .Field("m_Locked", &DailyBonusDayView::m_Locked)
    .Field("m_Unlocked", &DailyBonusDayView::m_Unlocked)
    .Field("m_Done", &DailyBonusDayView::m_Done)
    .Field("m_DoneBG", &DailyBonusDayView::m_DoneBG)
    .Field("m_Item", &DailyBonusDayView::m_Item)
    .Field("m_MoneyTexts", &DailyBonusDayView::m_MoneyTexts)
    .Field("m_DayTexts", &DailyBonusDayView::m_DayTexts);

namespace Core::DailyBonus::Runtime {

void DailyBonusDayView::SetDay(const std::string& text) {
    for (const auto& t : m_DayTexts) {
        if (t) {
            t->SetText(text);
        }
    }
}

// The icon is passed on as it comes, null included; the caller decides what a missing sprite
// means.
void DailyBonusDayView::SetReward(const Engine::UI::SpritePtr& icon, const std::string& money) {
    if (m_Item) {
        m_Item->SetSprite(icon);
    }
    for (const auto& t : m_MoneyTexts) {
        if (t) {
            t->SetText(money);
        }
    }
}

// The state is stored even when no visual is assigned, so State() reports the last request.
void DailyBonusDayView::SetState(DayState state) {
    m_State = state;
    auto show = [](const Engine::Ref<Engine::Object>& o, bool on) {
        if (o) {
            o->SetActive(on);
        }
    };
    show(m_Locked, state == DayState::Locked);
    show(m_Unlocked, state == DayState::Unlocked);
    show(m_Done, state == DayState::Done);
    show(m_DoneBG, state == DayState::Done);
    if (m_Item) {
        // Only alpha changes and the tint is kept. Writing 1.0 for the other states restores a
        // tile that leaves Done when a new week begins.
        Engine::Color c = m_Item->color();
        c.a = state == DayState::Done ? kDoneItemAlpha : 1.0f;
        m_Item->SetColor(c);
    }
}

} // namespace Core::DailyBonus::Runtime
