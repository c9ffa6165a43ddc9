#pragma once
// The engine's logger. Every line goes to stderr, to "log.txt" in the data folder (once a data folder
// is set) and to the log-message event that the in-game console and tests listen to.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

// Numbered as the game's log console expects.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

struct LogMessage {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    // Logs an exception's type and message; `context` says where it was caught.
    static void LogException(const std::exception& e, std::string_view context = {});
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Message, stack text, level. Called on the thread that logged; handlers must be quick.
    static Event<const std::string&, const std::string&, LogType>& LogMessageReceived();

    // "log.txt" grows to this size, then it is moved to "log.txt.1" (replacing the older one) and begun
    // again.
    static constexpr uint64_t kLogFileLimit = uint64_t{8} << 20;
    // Where "log.txt" goes; empty turns the file off. Only a regular file there is written (see
    // Files::Appender): a link, FIFO or device is told once on stderr and the log goes on without the file.
    static void SetLogFolder(const std::string& folder, uint64_t maxSize = kLogFileLimit);
    // Lines below this level are not echoed to stderr (they still reach the event and the file).
    static void SetStderrEnabled(bool enabled);
};

// Collects log lines while alive; for tests and the automation's wait-log/expect-log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogMessage> Messages() const;
    [[nodiscard]] std::vector<std::string> Lines() const;
    // True when any line contains `text`.
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] bool Contains(std::string_view text, LogType type) const;
    [[nodiscard]] size_t Count(std::string_view text) const;
    // Index of the first line containing `text` at or after `from`, or -1.
    [[nodiscard]] long Find(std::string_view text, size_t from = 0) const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<LogMessage> m_Messages;
    ScopedConnection m_Connection;
};

} // namespace Engine
