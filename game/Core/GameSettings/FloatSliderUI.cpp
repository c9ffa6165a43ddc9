/*
 * Links a settings slider to its owner: user moves go out through Change, and values come in
 * through SetNormalized and SetRaw. The text does not follow the slider by itself, so the owner
 * calls SetRaw as well.
 */
#include "Core/GameSettings/FloatSliderUI.h"

#include "Core/GameSettings/SliderText.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Core::GameSettings::FloatSliderUI, "Core.GameSettings.FloatSliderUI")
    .Field("IsPercent", &Core::GameSettings::FloatSliderUI::IsPercent)
    .Field("m_Text", &Core::GameSettings::FloatSliderUI::m_Text)
    .Field("m_Slider", &Core::GameSettings::FloatSliderUI::m_Slider);

namespace Core::GameSettings {

// The Connected check prevents a second listener, which would report each move twice.
void FloatSliderUI::Subscribe() {
    if (m_Slider && !m_Moves.Connected()) {
        m_Moves = m_Slider->onValueChanged().AddListener([this](float value) { Change.Invoke(value); });
    }
}

void FloatSliderUI::Unsubscribe() {
    m_Moves.Disconnect();
}

void FloatSliderUI::SetNormalized(float value) {
    if (m_Slider) {
        m_Slider->SetValueWithoutNotify(value);
    }
}

float FloatSliderUI::Normalized() const {
    return m_Slider ? m_Slider->value() : 0.0f;
}

// With IsPercent set, a raw 0.756 reads "75%".
void FloatSliderUI::SetRaw(float raw) {
    if (m_Text) {
        m_Text->SetText(IsPercent ? FormatPercent(raw) : FormatTenths(raw));
    }
}

} // namespace Core::GameSettings
