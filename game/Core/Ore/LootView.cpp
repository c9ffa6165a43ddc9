#include "Core/Ore/LootView.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Ore::LootView, "Core.Ore.LootView").Field("m_IsBuried", &Core::Ore::LootView::m_IsBuried);

namespace Core::Ore {

void LootView::Dig(bool isDig) {
    ++m_DigCount;
    if (isDig && m_IsBuried) {
        m_IsBuried = false;
        if (m_Action) {
            m_Action();
        }
    }
}

} // namespace Core::Ore
