#pragma once
// The start screen's view: the loading bar and the version label.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Core::Scene {

class StartScreenGraphic : public Engine::Component {
public:
    void SetLoadingBarValue(float value);
    void SetLoadingBarMaxValue(float maxValue);
    void SetVersion(const std::string& text);

    Engine::Ref<Engine::UI::Slider> m_LoadingBar;
    Engine::Ref<Engine::UI::Text> m_Version;
};

} // namespace Core::Scene
