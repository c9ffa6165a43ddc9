#pragma once
// A settings slider (0..1) with its value text: the raw value as a truncated percent or with one decimal.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Slider;
class Text;
} // namespace Engine::UI

namespace Core::GameSettings {

class FloatSliderUI final : public Engine::Component {
public:
    // Start and stop passing the slider's moves on to Change.
    void Subscribe();
    void Unsubscribe();
    // Moves the slider without telling anyone.
    void SetNormalized(float value);
    // "{0}%" with trunc(raw × 100) when a percent slider, else "0.0".
    void SetRaw(float raw);
    [[nodiscard]] float Normalized() const;

    // The slider's new normalised value.
    Engine::Event<float> Change;

    bool IsPercent = false;
    Engine::Ref<Engine::UI::Text> m_Text;
    Engine::Ref<Engine::UI::Slider> m_Slider;

private:
    Engine::ScopedConnection m_Moves;
};

} // namespace Core::GameSettings
