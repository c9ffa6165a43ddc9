#pragma once
// The frame rate, averaged over the last 60 frames, in a label: "00" to "99", from a table of texts made
// once, so that nothing is allocated per frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {
class Text;
}

namespace Utils::UI {

class FpsView : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    void Update() override;
    // The rate shown now.
    [[nodiscard]] int32_t Shown() const { return m_Shown; }

    static const std::array<std::string, 100>& m_StringsFrom00To99();

private:
    Engine::Ref<Engine::UI::Text> m_FpsText;
    int32_t m_FrameRange = 60;
    std::vector<int32_t> m_FpsBuffer;
    int32_t m_FpsBufferIndex = 0;
    int32_t m_Shown = 0;
};

} // namespace Utils::UI
