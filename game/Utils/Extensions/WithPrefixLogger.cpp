#include "Utils/Extensions/WithPrefixLogger.h"

#include "Utils/Extensions/LoggerExtensions.h"

namespace Utils::Extensions {

using Engine::LogType;
using Engine::Object;

WithPrefixLogger::WithPrefixLogger(Engine::ILogger& logger, std::string prefix)
    : LoggerDecorator(logger), m_Prefix(std::move(prefix)) {}

std::string WithPrefixLogger::Prefixed(std::string_view message) const {
    return LoggerExtensions::Prefix(message, m_Prefix);
}

std::string WithPrefixLogger::FormatPrefix() const {
    std::string out;
    for (char c : m_Prefix) {
        out.push_back(c);
        if (c == '{' || c == '}') {
            out.push_back(c);
        }
    }
    return out;
}

void WithPrefixLogger::Log(LogType type, std::string_view message) {
    Logger().Log(type, Prefixed(message));
}
void WithPrefixLogger::Log(LogType type, std::string_view message, const Object* context) {
    Logger().Log(type, Prefixed(message), context);
}
void WithPrefixLogger::Log(LogType type, std::string_view tag, std::string_view message) {
    Logger().Log(type, tag, Prefixed(message));
}
void WithPrefixLogger::Log(LogType type, std::string_view tag, std::string_view message,
                           const Object* context) {
    Logger().Log(type, tag, Prefixed(message), context);
}
void WithPrefixLogger::Log(std::string_view message) {
    Logger().Log(Prefixed(message));
}
void WithPrefixLogger::Log(std::string_view tag, std::string_view message) {
    Logger().Log(tag, Prefixed(message));
}
void WithPrefixLogger::Log(std::string_view tag, std::string_view message, const Object* context) {
    Logger().Log(tag, Prefixed(message), context);
}
void WithPrefixLogger::LogWarning(std::string_view message) {
    Logger().LogWarning(Prefixed(message));
}
void WithPrefixLogger::LogWarning(std::string_view tag, std::string_view message) {
    Logger().LogWarning(tag, Prefixed(message));
}
void WithPrefixLogger::LogWarning(std::string_view tag, std::string_view message, const Object* context) {
    Logger().LogWarning(tag, Prefixed(message), context);
}
void WithPrefixLogger::LogError(std::string_view message) {
    Logger().LogError(Prefixed(message));
}
void WithPrefixLogger::LogError(std::string_view tag, std::string_view message) {
    Logger().LogError(tag, Prefixed(message));
}
void WithPrefixLogger::LogError(std::string_view tag, std::string_view message, const Object* context) {
    Logger().LogError(tag, Prefixed(message), context);
}
void WithPrefixLogger::LogFormat(LogType type, std::string_view format,
                                 std::span<const Engine::FormatArg> args) {
    Logger().LogFormat(type, FormatPrefix() + std::string(format), args);
}
void WithPrefixLogger::LogFormat(LogType type, const Object* context, std::string_view format,
                                 std::span<const Engine::FormatArg> args) {
    Logger().LogFormat(type, context, FormatPrefix() + std::string(format), args);
}
void WithPrefixLogger::LogException(const std::exception& exception) {
    Logger().Log(LogType::Exception, Prefixed(Engine::DescribeException(exception)));
}
void WithPrefixLogger::LogException(const std::exception& exception, const Object* context) {
    Logger().Log(LogType::Exception, Prefixed(Engine::DescribeException(exception)), context);
}

} // namespace Utils::Extensions
