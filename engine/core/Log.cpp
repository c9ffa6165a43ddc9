/*
 * Sends log lines to stderr, the log file and the event's listeners. Each logging call ends in
 * Debug::Write, which does all three under one lock, so lines from several threads keep the same
 * order everywhere. LogCapture is such a listener: it copies lines into its own list from
 * construction to destruction, and its queries read that list under a second lock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <typeinfo>

#include "engine/core/Demangle.h"
#include "engine/core/Files.h"

namespace Engine {

namespace {
// The mutex is recursive because handlers run while Write holds it: a handler that logs, or that
// creates a LogCapture, locks it again on the same thread.
struct LogState {
    std::recursive_mutex mutex;
    Event<const std::string&, const std::string&, LogType> event;
    std::string folder;
    std::unique_ptr<Files::Appender> file;
    bool stderrEnabled = true;
};
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Log";
}

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    auto& s = State();
    // Owned copies, because fprintf needs a terminated string and the event passes std::string
    // references.
    std::string msg(message);
    std::string stack(stackTrace);
    std::lock_guard lock(s.mutex);
    if (s.stderrEnabled) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), msg.c_str());
    }
    if (s.file) {
        std::string line = std::string("[") + LogTypeName(type) + "] " + msg + '\n';
        if (!stack.empty()) {
            line += stack + '\n';
        }
        (void)s.file->Append(line);
    }
    // Still under the lock, so a slow handler holds up every other thread that logs.
    s.event.Invoke(msg, stack, type);
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message); }

void Debug::LogException(const std::exception& e, std::string_view context) {
    // typeid on a reference gives the thrown object's real type, not std::exception. The context
    // travels as the stack text.
    std::string text = Demangle(typeid(e).name()) + ": " + e.what();
    Write(LogType::Exception, text, context);
}

void Debug::LogException(std::string_view message) { Write(LogType::Exception, message); }

Event<const std::string&, const std::string&, LogType>& Debug::LogMessageReceived() { return State().event; }

void Debug::SetLogFolder(const std::string& folder, uint64_t maxSize) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Drops the old appender before the new one is made, so two are not open on the same "log.txt"
    // when the folder is set again.
    s.file.reset();
    s.folder = folder;
    if (!folder.empty()) {
        // The appender tells on stderr why it can't keep the file; the game goes on without it.
        s.file = std::make_unique<Files::Appender>(Files::Join(folder, "log.txt"),
                                                   Files::Appender::Options{maxSize, {}});
    }
}

void Debug::SetStderrEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

LogCapture::LogCapture() {
    // Taken so that the handler isn't added while another thread's Write is invoking the event.
    std::lock_guard lock(State().mutex);
    m_Connection = Debug::LogMessageReceived().Connect(
        [this](const std::string& msg, const std::string& stack, LogType type) {
            // The lock order is the log's mutex first, then this one. Code that holds m_Mutex must
            // therefore not log, or two threads could wait for each other.
            std::lock_guard lock(m_Mutex);
            m_Messages.push_back(LogMessage{msg, stack, type});
        });
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    // Disconnecting here, under the log's lock, means no other thread is inside the handler when
    // the members go. Left to the member's own destructor, it would happen after the lock was
    // released.
    m_Connection.Disconnect();
}

std::vector<LogMessage> LogCapture::Messages() const {
    std::lock_guard lock(m_Mutex);
    return m_Messages;
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    out.reserve(m_Messages.size());
    for (const auto& m : m_Messages) {
        out.push_back(m.message);
    }
    return out;
}

// Takes no lock of its own: Find locks m_Mutex, which is not recursive.
bool LogCapture::Contains(std::string_view text) const { return Find(text) >= 0; }

bool LogCapture::Contains(std::string_view text, LogType type) const {
    std::lock_guard lock(m_Mutex);
    for (const auto& m : m_Messages) {
        if (m.type == type && m.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds 1.
size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(m_Mutex);
    size_t n = 0;
    for (const auto& m : m_Messages) {
        n += m.message.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
}

// To walk all matches, pass the last result + 1; a `from` past the end gives -1. Clear makes
// earlier indexes meaningless.
long LogCapture::Find(std::string_view text, size_t from) const {
    std::lock_guard lock(m_Mutex);
    for (size_t i = from; i < m_Messages.size(); ++i) {
        if (m_Messages[i].message.find(text) != std::string::npos) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Messages.clear();
}

} // namespace Engine
