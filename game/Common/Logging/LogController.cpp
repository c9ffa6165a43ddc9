/*
 * Connects the app's log and two buttons to a LogContainer: messages flow into the record as they
 * arrive, and the label changes only when Log copies the record into it. The connections are made
 * in Awake, so earlier messages are not recorded.
 */
#include "Common/Logging/LogController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Common::Logging::LogController, "Common.Logging.LogController")
    .Module("Common")
    .Field("m_Log", &Common::Logging::LogController::m_Log)
    .Field("m_Text", &Common::Logging::LogController::m_Text)
    .Field("m_Clear", &Common::Logging::LogController::m_Clear);

namespace Common::Logging {

void LogController::Awake() {
    m_LogConnection = Engine::Debug::LogMessageReceived().Connect(
        [this](const std::string& text, const std::string& stackTrace, Engine::LogType type) {
            OnLogMessageReceived(text, stackTrace, type);
        });
    if (Engine::UI::Button* log = m_Log.Get()) {
        m_LogButton = log->onClick().AddListener([this] { Log(); });
    }
    if (Engine::UI::Button* clear = m_Clear.Get()) {
        // Removes one entry from the record only; the label keeps its old text until the log
        // button is pressed again.
        m_ClearButton = clear->onClick().AddListener([this] { m_LogContainer->DeleteLog(); });
    }
}

void LogController::Log() {
    if (Engine::UI::Text* text = m_Text.Get()) {
        text->SetText(m_LogContainer->GetBody());
    }
}

void LogController::OnLogMessageReceived(const std::string& text, const std::string& stackTrace,
                                         Engine::LogType type) {
    m_LogContainer->AddLog(text, stackTrace, type);
}

} // namespace Common::Logging
