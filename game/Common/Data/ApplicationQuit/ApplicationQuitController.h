#pragma once
// Turns the engine's focus changes into GetFocusSignal and LostFocusSignal, and saves on focus loss
// ("DataQuit.json"). On Linux closing the window, SIGINT/SIGTERM and the end of a script all lose focus
// first, so this save runs before the process ends.
#include "engine/core/Component.h"

namespace Common::Data {
class IDataManager;
}
namespace TemplateEvents {
class IEventManager;
}

namespace Common::ApplicationQuit {

class ApplicationQuitController : public Engine::Component {
public:
    void SaveProgress();
    void OnApplicationFocus(bool hasFocus) override;

    Common::Data::IDataManager* m_DataManager = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
};

} // namespace Common::ApplicationQuit
