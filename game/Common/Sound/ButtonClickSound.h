#pragma once
// Plays a named sound ("tap") on every click of the button on its own object; beside an on-screen button
// that acts on press rather than on click (the HUD's), on every press.
#include <string>

#include "Tessel/Runtime/FastMonoController.h"
#include "engine/core/Event.h"
#include "engine/reflect/Type.h"
#include "engine/ui/EventInterfaces.h"

namespace Common::Sound {

class ButtonClickSound final : public Tessel::FastMonoController, public Engine::UI::IPointerDownHandler {
public:
    void Start() override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    std::string soundName = "tap";

private:
    DIGSITE_REFLECTED;
    Engine::ScopedConnection m_Click;
    bool m_OnPress = false;
};

// Raises OnOpenWindow each time its object is enabled (the window-opening sound follows it).
class OpenWindowTrigger final : public Engine::Component {
public:
    void OnEnable() override;

private:
    DIGSITE_REFLECTED;
};

// A window carrying OpenWindowTrigger was shown.
struct OnOpenWindow {};

} // namespace Common::Sound
