/*
 * Turns taps into OnBuy events carrying the button's key, and shows the cost text handed back
 * through UpdateInfo.
 */
#include "Core/Upgrades/DynamicBuyButton.h"

#include "Common/EventManager/EventManager.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Core::Upgrades::DynamicBuyButton, "Core.Upgrades.DynamicBuyButton")
    .Field("m_Key", &Core::Upgrades::DynamicBuyButton::m_Key)
    .Field("m_Label", &Core::Upgrades::DynamicBuyButton::m_Label)
    .Field("m_Buy", &Core::Upgrades::DynamicBuyButton::m_Buy);

namespace Core::Upgrades {

void DynamicBuyButton::OnEnable() {
    if (m_Buy) {
        // The handler reads m_Key at the tap, so a key changed while enabled is the one sent.
        m_Click = m_Buy->onClick().AddListener([this] {
            TemplateEvents::EventManager::Trigger<Core::Health::Data::Events::OnBuy, std::string>(m_Key);
        });
    }
}

void DynamicBuyButton::OnDisable() {
    m_Click.Disconnect();
}

// The key is not compared here; UpgradeWindow::UpdateBuyInfo picks the buttons that match.
void DynamicBuyButton::UpdateInfo(const Core::Health::Data::Events::DynamicBuyButtonInfo& info) {
    if (m_Label) {
        m_Label->SetText(info.m_CostText);
    }
}

} // namespace Core::Upgrades
