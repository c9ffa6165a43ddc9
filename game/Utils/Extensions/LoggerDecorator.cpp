#include "Utils/Extensions/LoggerDecorator.h"

namespace Utils::Extensions {

using Engine::LogType;
using Engine::Object;

void LoggerDecorator::Log(LogType type, std::string_view message) {
    m_Logger->Log(type, message);
}
void LoggerDecorator::Log(LogType type, std::string_view message, const Object* context) {
    m_Logger->Log(type, message, context);
}
void LoggerDecorator::Log(LogType type, std::string_view tag, std::string_view message) {
    m_Logger->Log(type, tag, message);
}
void LoggerDecorator::Log(LogType type, std::string_view tag, std::string_view message,
                          const Object* context) {
    m_Logger->Log(type, tag, message, context);
}
void LoggerDecorator::Log(std::string_view message) {
    m_Logger->Log(message);
}
void LoggerDecorator::Log(std::string_view tag, std::string_view message) {
    m_Logger->Log(tag, message);
}
void LoggerDecorator::Log(std::string_view tag, std::string_view message, const Object* context) {
    m_Logger->Log(tag, message, context);
}
void LoggerDecorator::LogWarning(std::string_view message) {
    m_Logger->LogWarning(message);
}
void LoggerDecorator::LogWarning(std::string_view tag, std::string_view message) {
    m_Logger->LogWarning(tag, message);
}
void LoggerDecorator::LogWarning(std::string_view tag, std::string_view message, const Object* context) {
    m_Logger->LogWarning(tag, message, context);
}
void LoggerDecorator::LogError(std::string_view message) {
    m_Logger->LogError(message);
}
void LoggerDecorator::LogError(std::string_view tag, std::string_view message) {
    m_Logger->LogError(tag, message);
}
void LoggerDecorator::LogError(std::string_view tag, std::string_view message, const Object* context) {
    m_Logger->LogError(tag, message, context);
}
void LoggerDecorator::LogFormat(LogType type, std::string_view format,
                                std::span<const Engine::FormatArg> args) {
    m_Logger->LogFormat(type, format, args);
}
void LoggerDecorator::LogFormat(LogType type, const Object* context, std::string_view format,
                                std::span<const Engine::FormatArg> args) {
    m_Logger->LogFormat(type, context, format, args);
}
void LoggerDecorator::LogException(const std::exception& exception) {
    m_Logger->LogException(exception);
}
void LoggerDecorator::LogException(const std::exception& exception, const Object* context) {
    m_Logger->LogException(exception, context);
}

} // namespace Utils::Extensions
