/*
 * Sends each logging call to the same overload of the inner logger, passing messages through
 * Rewrite and formats through RewriteFormat on the way. Types, tags, contexts and arguments go on
 * unchanged, and exceptions skip both steps. Nothing is filtered here, so the inner logger decides
 * what is written.
 */
#include "Utils/Extensions/LoggerDecorator.h"

namespace Utils::Extensions {

using Engine::LogType;
using Engine::Object;

// Returns the caller's own view and leaves the storage untouched, so an unchanged message costs no
// copy.
std::string_view LoggerDecorator::Rewrite(std::string_view message, std::string&) const {
    return message;
}
std::string_view LoggerDecorator::RewriteFormat(std::string_view format, std::string&) const {
    return format;
}

void LoggerDecorator::Log(LogType type, std::string_view message) {
    // Lives in this method and not in Rewrite, so that a view into it stays valid until the inner
    // call returns. The methods below do the same.
    std::string storage;
    m_Logger->Log(type, Rewrite(message, storage));
}
void LoggerDecorator::Log(LogType type, std::string_view message, const Object* context) {
    std::string storage;
    m_Logger->Log(type, Rewrite(message, storage), context);
}
// Only the message is rewritten; an override of Rewrite never sees the tag.
void LoggerDecorator::Log(LogType type, std::string_view tag, std::string_view message) {
    std::string storage;
    m_Logger->Log(type, tag, Rewrite(message, storage));
}
void LoggerDecorator::Log(LogType type, std::string_view tag, std::string_view message,
                          const Object* context) {
    std::string storage;
    m_Logger->Log(type, tag, Rewrite(message, storage), context);
}
void LoggerDecorator::Log(std::string_view message) {
    std::string storage;
    m_Logger->Log(Rewrite(message, storage));
}
// Both parameters are string views, so swapping them would compile and rewrite the tag instead of
// the message.
void LoggerDecorator::Log(std::string_view tag, std::string_view message) {
    std::string storage;
    m_Logger->Log(tag, Rewrite(message, storage));
}
void LoggerDecorator::Log(std::string_view tag, std::string_view message, const Object* context) {
    std::string storage;
    m_Logger->Log(tag, Rewrite(message, storage), context);
}
// Forwards to LogWarning and not to Log with a warning type, so an inner logger with its own
// warning form still gets the call there.
void LoggerDecorator::LogWarning(std::string_view message) {
    std::string storage;
    m_Logger->LogWarning(Rewrite(message, storage));
}
void LoggerDecorator::LogWarning(std::string_view tag, std::string_view message) {
    std::string storage;
    m_Logger->LogWarning(tag, Rewrite(message, storage));
}
void LoggerDecorator::LogWarning(std::string_view tag, std::string_view message, const Object* context) {
    std::string storage;
    m_Logger->LogWarning(tag, Rewrite(message, storage), context);
}
void LoggerDecorator::LogError(std::string_view message) {
    std::string storage;
    m_Logger->LogError(Rewrite(message, storage));
}
void LoggerDecorator::LogError(std::string_view tag, std::string_view message) {
    std::string storage;
    m_Logger->LogError(tag, Rewrite(message, storage));
}
void LoggerDecorator::LogError(std::string_view tag, std::string_view message, const Object* context) {
    std::string storage;
    m_Logger->LogError(tag, Rewrite(message, storage), context);
}
// The arguments pass as they are, so a rewritten format must keep placeholders that fit them.
// Literal text added by an override must also be valid in a format, which is why this step is
// separate from Rewrite.
void LoggerDecorator::LogFormat(LogType type, std::string_view format,
                                std::span<const Engine::FormatArg> args) {
    std::string storage;
    m_Logger->LogFormat(type, RewriteFormat(format, storage), args);
}
void LoggerDecorator::LogFormat(LogType type, const Object* context, std::string_view format,
                                std::span<const Engine::FormatArg> args) {
    std::string storage;
    m_Logger->LogFormat(type, context, RewriteFormat(format, storage), args);
}
// No text is rewritten here; a subclass that wants exceptions reported differently must override
// both LogException forms.
void LoggerDecorator::LogException(const std::exception& exception) {
    m_Logger->LogException(exception);
}
void LoggerDecorator::LogException(const std::exception& exception, const Object* context) {
    m_Logger->LogException(exception, context);
}

} // namespace Utils::Extensions
