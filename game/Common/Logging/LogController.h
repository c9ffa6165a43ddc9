#pragma once
// The in-game log console: records every message of the app's log from the moment it exists, shows the
// record in its label when the log button is pressed, and drops the oldest entry on each press of the
// clear button.
#include <memory>

#include "Common/Logging/LogContainer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI

namespace Common::Logging {

class LogController : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    // Sets the label to the whole record.
    void Log();
    void OnLogMessageReceived(const std::string& text, const std::string& stackTrace, Engine::LogType type);
    [[nodiscard]] const LogContainer& Container() const { return *m_LogContainer; }

    void Awake() override;

private:
    std::unique_ptr<LogContainer> m_LogContainer = std::make_unique<LogContainer>();
    Engine::Ref<Engine::UI::Button> m_Log;
    Engine::Ref<Engine::UI::Text> m_Text;
    Engine::Ref<Engine::UI::Button> m_Clear;
    // Released with the component, so that a destroyed console hears nothing.
    Engine::ScopedConnection m_LogConnection;
    Engine::ScopedConnection m_LogButton;
    Engine::ScopedConnection m_ClearButton;
};

} // namespace Common::Logging
