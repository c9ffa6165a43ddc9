#pragma once
// A fill bar with the text "current / max".
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI

namespace Core::Tech::UI::Elements {

class ProgressUI : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    // Each value rounded down to a whole number.
    void SetCurrentAndMax(float current, float max);
    void SetCurrent(int32_t value);
    void SetMax(int32_t value);
    // The fill is current / max clamped to 0..1; an empty bar when that is not a number (0 / 0).
    void Refresh();

    [[nodiscard]] int32_t Current() const { return m_Current; }
    [[nodiscard]] int32_t Max() const { return m_Max; }

private:
    Engine::Ref<Engine::UI::Text> m_Text;
    Engine::Ref<Engine::UI::Image> m_Image;
    int32_t m_Current = 0;
    int32_t m_Max = 0;
};

} // namespace Core::Tech::UI::Elements
