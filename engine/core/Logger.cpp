/*
 * Filters log calls and passes what remains to a replaceable handler. The Log, LogWarning and
 * LogError overloads come together in the forms that take a type, which ask IsLogTypeAllowed and
 * then turn the message into a format with arguments, so a handler has just one entry for ordinary
 * lines and one for exceptions. DebugLogHandler is the end of the chain: it expands the format and
 * writes through Debug.
 */
#include "engine/core/Logger.h"

#include <typeinfo>

#include "engine/core/Demangle.h"
#include "engine/core/Object.h"

namespace Engine {

namespace {
// A null or no longer alive object gives an empty text, so the line is logged without context.
std::string ContextText(const Object* context) {
    if (context == nullptr || !context->IsAlive()) {
        return {};
    }
    return "Context: " + context->ToString();
}

void Forward(ILogHandler* handler, LogType type, const Object* context, std::string_view format,
             std::span<const FormatArg> args) {
    // Without a handler the line is dropped silently.
    if (handler != nullptr) {
        handler->LogFormat(type, context, format, args);
    }
}

void Plain(ILogHandler* handler, LogType type, const Object* context, std::string_view message) {
    // The message goes in as an argument, not as the format, so braces in it are printed as they
    // are.
    const FormatArg args[] = {FormatArg(message)};
    Forward(handler, type, context, "{0}", args);
}

void Tagged(ILogHandler* handler, LogType type, const Object* context, std::string_view tag,
            std::string_view message) {
    const FormatArg args[] = {FormatArg(tag), FormatArg(message)};
    Forward(handler, type, context, "{0}: {1}", args);
}
} // namespace

std::string DescribeException(const std::exception& exception) {
    return Demangle(typeid(exception).name()) + ": " + exception.what();
}

void DebugLogHandler::LogFormat(LogType type, const Object* context, std::string_view format,
                                std::span<const FormatArg> args) {
    // The format is expanded only here, after the filter, so refused lines cost no formatting. The
    // context takes the place of the stack text.
    Debug::Write(type, FormatList(format, args), ContextText(context));
}

void DebugLogHandler::LogException(const std::exception& exception, const Object* context) {
    Debug::LogException(exception, ContextText(context));
}

Logger::Logger(ILogHandler* handler) : m_Handler(handler) {}

// Exception has the highest number, 4, so comparing numbers alone would be wrong for it twice: the
// default filter Log (3) would refuse exceptions, and the filter Exception would let everything
// through. Both cases are settled before the comparison. With the filter Warning (2), Error 0,
// Assert 1 and Warning 2 pass, and Log 3 doesn't.
bool Logger::IsLogTypeAllowed(LogType type) const {
    if (!m_Enabled) {
        return false;
    }
    if (type == LogType::Exception) {
        return true;
    }
    if (m_Filter == LogType::Exception) {
        return false;
    }
    return static_cast<int>(type) <= static_cast<int>(m_Filter);
}

void Logger::Log(LogType type, std::string_view message) {
    if (IsLogTypeAllowed(type)) {
        Plain(m_Handler, type, nullptr, message);
    }
}
void Logger::Log(LogType type, std::string_view message, const Object* context) {
    if (IsLogTypeAllowed(type)) {
        Plain(m_Handler, type, context, message);
    }
}
void Logger::Log(LogType type, std::string_view tag, std::string_view message) {
    if (IsLogTypeAllowed(type)) {
        Tagged(m_Handler, type, nullptr, tag, message);
    }
}
void Logger::Log(LogType type, std::string_view tag, std::string_view message, const Object* context) {
    if (IsLogTypeAllowed(type)) {
        Tagged(m_Handler, type, context, tag, message);
    }
}
void Logger::Log(std::string_view message) {
    Log(LogType::Log, message);
}
void Logger::Log(std::string_view tag, std::string_view message) {
    Log(LogType::Log, tag, message);
}
void Logger::Log(std::string_view tag, std::string_view message, const Object* context) {
    Log(LogType::Log, tag, message, context);
}
void Logger::LogWarning(std::string_view message) {
    Log(LogType::Warning, message);
}
void Logger::LogWarning(std::string_view tag, std::string_view message) {
    Log(LogType::Warning, tag, message);
}
void Logger::LogWarning(std::string_view tag, std::string_view message, const Object* context) {
    Log(LogType::Warning, tag, message, context);
}
void Logger::LogError(std::string_view message) {
    Log(LogType::Error, message);
}
void Logger::LogError(std::string_view tag, std::string_view message) {
    Log(LogType::Error, tag, message);
}
void Logger::LogError(std::string_view tag, std::string_view message, const Object* context) {
    Log(LogType::Error, tag, message, context);
}
void Logger::LogFormat(LogType type, std::string_view format, std::span<const FormatArg> args) {
    if (IsLogTypeAllowed(type)) {
        Forward(m_Handler, type, nullptr, format, args);
    }
}
void Logger::LogFormat(LogType type, const Object* context, std::string_view format,
                       std::span<const FormatArg> args) {
    if (IsLogTypeAllowed(type)) {
        Forward(m_Handler, type, context, format, args);
    }
}
void Logger::LogException(const std::exception& exception) {
    LogException(exception, nullptr);
}
void Logger::LogException(const std::exception& exception, const Object* context) {
    // Exceptions pass any filter, so only the enabled flag counts. The null test is repeated
    // because this call doesn't go through Forward.
    if (m_Enabled && m_Handler != nullptr) {
        m_Handler->LogException(exception, context);
    }
}

// The logger keeps a plain pointer to the handler. Statics are destroyed in reverse order, so with
// the handler declared first it outlives the logger.
ILogger& DefaultLogger() {
    static DebugLogHandler handler;
    static Logger logger(&handler);
    return logger;
}

} // namespace Engine
