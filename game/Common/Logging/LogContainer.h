#pragma once
// The log console's record: one text per message (warnings left out), oldest first, stamped with the UTC
// time as "dd-MM-yyyy hh:mm:ss" on the 12-hour clock. Messages may come from any thread.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Common::Logging {

class LogContainer {
public:
    void AddLog(const std::string& logText, const std::string& stackTrace, Engine::LogType type);
    // Removes the oldest entry, when there is one.
    void DeleteLog();
    [[nodiscard]] std::vector<std::string> GetLog() const;
    // The entries joined in order.
    [[nodiscard]] std::string GetBody() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_LogList;
};

} // namespace Common::Logging
