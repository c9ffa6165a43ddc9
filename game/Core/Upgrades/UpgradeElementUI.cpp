/*
 * Puts values into the widgets of one upgrade row and passes its button's click on as OnBuy.
 * UpgradeWindow fills the row through the setters in Refresh and ties OnBuy to the row's index, so
 * the row itself knows neither item nor level. A setter does nothing when its widget is not
 * assigned.
 */
#include "Core/Upgrades/UpgradeElementUI.h"

#include <algorithm>
#include <cmath>

#include "Core/Tech/UI/AddressableUIAttribute.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using Core::Upgrades::UpgradeElementUI;

DIGSITE_TYPE(Core::Upgrades::UpgradeElementUI, "Core.Upgrades.UpgradeElementUI")
    .Marker(Core::Tech::UI::AddressableUIAttribute{"UI/Upgrade/Element"})
    .Field("m_Icon", &UpgradeElementUI::m_Icon)
    .Field("m_Progress", &UpgradeElementUI::m_Progress)
    .Field("m_Button", &UpgradeElementUI::m_Button)
    .Field("m_TextTitle", &UpgradeElementUI::m_TextTitle)
    .Field("m_TextHint", &UpgradeElementUI::m_TextHint);

namespace Core::Upgrades {

void UpgradeElementUI::OnEnable() {
    if (m_Button) {
        m_Click = m_Button->OnClick.Connect([this] { OnBuy.Invoke(); });
    }
}

void UpgradeElementUI::OnDisable() {
    m_Click.Disconnect();
}

void UpgradeElementUI::SetIcon(const Engine::UI::SpritePtr& sprite) {
    if (m_Icon) {
        m_Icon->SetSprite(sprite);
    }
}

void UpgradeElementUI::SetProgress(float progress) {
    if (m_Progress) {
        // A plain clamp would let NaN through, so non-finite values become 0, infinity included.
        // Level 8 arrives as 8 / 6 = 1.33 and fills the bar at 1.
        m_Progress->SetFillAmount(std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f);
    }
}

void UpgradeElementUI::SetPrice(int64_t price) {
    if (m_Button) {
        m_Button->SetText(std::to_string(price) + "$");
    }
}

void UpgradeElementUI::SetTitle(const std::string& title) {
    if (m_TextTitle) {
        m_TextTitle->SetText(title);
    }
}

void UpgradeElementUI::SetHint(const std::string& hint) {
    if (m_TextHint) {
        m_TextHint->SetText(hint);
    }
}

} // namespace Core::Upgrades
