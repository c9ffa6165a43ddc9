#pragma once
// A logger that forwards every call to an inner logger. A subclass that changes what is written overrides
// the two rewrite steps (the message of the plain, tagged, warning and error forms, and the composite
// format of the format forms) instead of every overload.
#include <string>
#include <string_view>

#include "engine/core/Logger.h"

namespace Utils::Extensions {

class LoggerDecorator : public Engine::ILogger {
public:
    // `logger` must outlive the decorator.
    explicit LoggerDecorator(Engine::ILogger& logger) : m_Logger(&logger) {}

    [[nodiscard]] Engine::ILogger& Logger() const { return *m_Logger; }

    [[nodiscard]] Engine::ILogHandler* logHandler() const override { return m_Logger->logHandler(); }
    void SetLogHandler(Engine::ILogHandler* handler) override { m_Logger->SetLogHandler(handler); }
    [[nodiscard]] bool logEnabled() const override { return m_Logger->logEnabled(); }
    void SetLogEnabled(bool enabled) override { m_Logger->SetLogEnabled(enabled); }
    [[nodiscard]] Engine::LogType filterLogType() const override { return m_Logger->filterLogType(); }
    void SetFilterLogType(Engine::LogType type) override { m_Logger->SetFilterLogType(type); }
    [[nodiscard]] bool IsLogTypeAllowed(Engine::LogType type) const override {
        return m_Logger->IsLogTypeAllowed(type);
    }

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

protected:
    // The message as it is forwarded; a rewritten one is built in `storage`. By default, unchanged.
    [[nodiscard]] virtual std::string_view Rewrite(std::string_view message, std::string& storage) const;
    // The composite format as it is forwarded; a rewritten one is built in `storage`. By default, unchanged.
    [[nodiscard]] virtual std::string_view RewriteFormat(std::string_view format, std::string& storage) const;

private:
    Engine::ILogger* m_Logger;
};

} // namespace Utils::Extensions
