#pragma once
// A logger that writes a fixed prefix in front of every message it forwards, at the same level: plain,
// tagged ("tag: <prefix>message"), formatted, warning, error and exception lines alike.
#include <string>

#include "Utils/Extensions/LoggerDecorator.h"

namespace Utils::Extensions {

class WithPrefixLogger final : public LoggerDecorator {
public:
    WithPrefixLogger(Engine::ILogger& logger, std::string prefix);

    [[nodiscard]] const std::string& GetPrefix() const { return m_Prefix; }

    void Log(Engine::LogType type, std::string_view message) override;
    void Log(Engine::LogType type, std::string_view message, const Engine::Object* context) override;
    void Log(Engine::LogType type, std::string_view tag, std::string_view message) override;
    void Log(Engine::LogType type, std::string_view tag, std::string_view message,
             const Engine::Object* context) override;
    void Log(std::string_view message) override;
    void Log(std::string_view tag, std::string_view message) override;
    void Log(std::string_view tag, std::string_view message, const Engine::Object* context) override;
    void LogWarning(std::string_view message) override;
    void LogWarning(std::string_view tag, std::string_view message) override;
    void LogWarning(std::string_view tag, std::string_view message, const Engine::Object* context) override;
    void LogError(std::string_view message) override;
    void LogError(std::string_view tag, std::string_view message) override;
    void LogError(std::string_view tag, std::string_view message, const Engine::Object* context) override;
    void LogFormat(Engine::LogType type, std::string_view format,
                   std::span<const Engine::FormatArg> args) override;
    void LogFormat(Engine::LogType type, const Engine::Object* context, std::string_view format,
                   std::span<const Engine::FormatArg> args) override;
    void LogException(const std::exception& exception) override;
    void LogException(const std::exception& exception, const Engine::Object* context) override;

private:
    [[nodiscard]] std::string Prefixed(std::string_view message) const;
    // The prefix with its braces doubled, to stand in front of a composite format.
    [[nodiscard]] std::string FormatPrefix() const;

    std::string m_Prefix;
};

} // namespace Utils::Extensions
