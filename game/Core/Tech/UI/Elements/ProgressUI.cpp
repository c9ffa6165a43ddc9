/*
 * Shows a whole-number progress as text and as an image's fill. The setters store their values and
 * then call Refresh, which updates whichever of the two widgets is present.
 */
#include "Core/Tech/UI/Elements/ProgressUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Core::Tech::UI::Elements::ProgressUI, "Core.Tech.UI.Elements.ProgressUI")
    .Field("m_Text", &Core::Tech::UI::Elements::ProgressUI::m_Text)
    .Field("m_Image", &Core::Tech::UI::Elements::ProgressUI::m_Image)
    .Field("m_Current", &Core::Tech::UI::Elements::ProgressUI::m_Current)
    .Field("m_Max", &Core::Tech::UI::Elements::ProgressUI::m_Max);

namespace Core::Tech::UI::Elements {

namespace {
// Rounds down and saturates, because casting NaN or an out-of-range float to an integer is
// undefined. For example, -0.5 gives -1 and NaN gives 0.
int32_t Floor(float v) {
    if (std::isnan(v)) {
        return 0;
    }
    const float f = std::floor(v);
    // As a float the largest int32_t rounds up to 2147483648, which no longer fits, hence >=
    // rather than >.
    if (f >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (f <= static_cast<float>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(f);
}
} // namespace

// 7.9 and 10.5 show as "7 / 10" with a fill of 0.7.
void ProgressUI::SetCurrentAndMax(float current, float max) {
    m_Current = Floor(current);
    m_Max = Floor(max);
    Refresh();
}

void ProgressUI::SetCurrent(int32_t value) {
    m_Current = value;
    Refresh();
}

void ProgressUI::SetMax(int32_t value) {
    m_Max = value;
    Refresh();
}

void ProgressUI::Refresh() {
    if (Engine::UI::Text* text = m_Text.Get()) {
        text->SetText(Engine::Format("{0} / {1}", m_Current, m_Max));
    }
    if (Engine::UI::Image* image = m_Image.Get()) {
        const float fill = static_cast<float>(m_Current) / static_cast<float>(m_Max);
        // With a maximum of 0, 0 / 0 is NaN and gives an empty bar, while 5 / 0 is infinite and
        // clamps to full. NaN is tested first because clamp would let it through.
        image->SetFillAmount(std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f));
    }
}

} // namespace Core::Tech::UI::Elements
