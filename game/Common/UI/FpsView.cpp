#include "Common/UI/FpsView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Utils::UI::FpsView, "Utils.UI.FpsView")
    .Module("Utils")
    .Field("m_FpsText", &Utils::UI::FpsView::m_FpsText);

namespace Utils::UI {

const std::array<std::string, 100>& FpsView::m_StringsFrom00To99() {
    static const std::array<std::string, 100> table = [] {
        std::array<std::string, 100> t;
        for (int i = 0; i < 100; ++i) {
            t[static_cast<size_t>(i)] =
                std::string{static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
        }
        return t;
    }();
    return table;
}

void FpsView::Update() {
    if (m_FrameRange <= 0) {
        m_FrameRange = 1;
    }
    if (m_FpsBuffer.size() != static_cast<size_t>(m_FrameRange)) {
        m_FpsBuffer.assign(static_cast<size_t>(m_FrameRange), 0);
        m_FpsBufferIndex = 0;
    }
    const float rate = 1.0f / Engine::Time::unscaledDeltaTime();
    // Truncated toward zero; a rate that is no number or out of range (a zero frame time) is the smallest
    // integer, which is what an out-of-range conversion gives on x86.
    const int32_t sample = std::isfinite(rate) && rate < 2147483648.0f && rate > -2147483649.0f
                               ? static_cast<int32_t>(rate)
                               : INT32_MIN;
    m_FpsBuffer[static_cast<size_t>(m_FpsBufferIndex)] = sample;
    m_FpsBufferIndex = (m_FpsBufferIndex + 1) % m_FrameRange;
    // Summed wide: 60 samples of the smallest integer don't overflow.
    int64_t sum = 0;
    for (int32_t v : m_FpsBuffer) {
        sum += v;
    }
    m_Shown = static_cast<int32_t>(std::clamp<int64_t>(sum / m_FrameRange, 0, 99));
    if (Engine::UI::Text* text = m_FpsText.Get()) {
        text->SetText(m_StringsFrom00To99()[static_cast<size_t>(m_Shown)]);
    }
}

} // namespace Utils::UI
