/*
 * Formats each log message into one finished line and keeps the lines in a vector guarded by a
 * mutex that every public method takes.
 */
#include "Common/Logging/LogContainer.h"

#include <cstdio>

#include "engine/core/DateTime.h"

namespace Common::Logging {

namespace {
std::string Stamp() {
    const Engine::DateTime now = Engine::WallClock::UtcNow();
    // Hours 0 and 12 both become 12, and 13 becomes 01; no AM/PM mark is written.
    int hour = now.Hour() % 12;
    if (hour == 0) {
        hour = 12;
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%02d-%02d-%04d %02d:%02d:%02d", now.Day(), now.Month(), now.Year(),
                  hour, now.Minute(), now.Second());
    return text;
}
} // namespace

void LogContainer::AddLog(const std::string& logText, const std::string& stackTrace, Engine::LogType type) {
    if (type == Engine::LogType::Warning) {
        return;
    }
    // Appended piece by piece: g++ 12 at -O3 warns of a bogus overflow in `"[" + text`.
    std::string entry(1, '[');
    entry.append(Stamp()).append("] [").append(Engine::LogTypeName(type)).append("] ").append(logText);
    if (type == Engine::LogType::Exception) {
        entry += " " + stackTrace;
    }
    entry += "\r\n";
    // Locked only once the text is complete, so threads do not wait on each other's formatting;
    // entries are ordered by who gets the lock first.
    std::lock_guard lock(m_Mutex);
    m_LogList.push_back(std::move(entry));
}

void LogContainer::DeleteLog() {
    std::lock_guard lock(m_Mutex);
    if (!m_LogList.empty()) {
        m_LogList.erase(m_LogList.begin());
    }
}

std::vector<std::string> LogContainer::GetLog() const {
    std::lock_guard lock(m_Mutex);
    // The copy is made under the lock, so the caller can read it while other threads keep adding.
    return m_LogList;
}

std::string LogContainer::GetBody() const {
    std::lock_guard lock(m_Mutex);
    std::string body;
    for (const auto& e : m_LogList) {
        body += e;
    }
    return body;
}

} // namespace Common::Logging
