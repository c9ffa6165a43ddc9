/*
 * Keeps a canvas rectangle fitted to the safe area. Reconfigure has the service calculate, stores
 * the answer for Rect(), then copies its anchor fractions to the RectTransform that Self() finds
 * and caches.
 */
#include "App/Core/UI/Utility/SafeArea/External/SafeAreaGraphic.h"

#include "engine/reflect/Type.h"
#include "engine/ui/RectTransform.h"

DIGSITE_TYPE(App::Core::UI::Utility::SafeArea::ISafeArea, "App.Core.UI.Utility.SafeArea.ISafeArea");

DIGSITE_TYPE(App::Core::UI::Utility::SafeArea::External::SafeAreaGraphic,
             "App.Core.UI.Utility.SafeArea.External.SafeAreaGraphic")
    .Implements<App::Core::UI::Utility::SafeArea::ISafeArea>();

namespace App::Core::UI::Utility::SafeArea::External {

Engine::UI::RectTransform* SafeAreaGraphic::Self() {
    // An empty reference triggers a new lookup, so a failed search is repeated on the next call.
    if (!m_Self) {
        m_Self = GetComponent<Engine::UI::RectTransform>();
    }
    return m_Self.Get();
}

void SafeAreaGraphic::Reconfigure(const SafeAreaArgs& args) {
    m_Rect = m_SafeAreaService.CalculateSafeArea(args);
    if (Engine::UI::RectTransform* self = Self()) {
        self->SetAnchorMin(m_Rect.Anchor.Min);
        self->SetAnchorMax(m_Rect.Anchor.Max);
    }
}

} // namespace App::Core::UI::Utility::SafeArea::External
