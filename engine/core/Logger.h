#pragma once
// The logger interface that game code is handed (and may decorate), over the engine's Debug log.
// DefaultLogger() writes through Engine::Debug, so its lines reach stderr, log.txt and the log event.
//
// Tag forms write "tag: message". Format forms use the composite format of engine/core/Format.h.
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Engine {

class Object;

class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(LogType type, const Object* context, std::string_view format,
                           std::span<const FormatArg> args) = 0;
    virtual void LogException(const std::exception& exception, const Object* context) = 0;
};

class ILogger : public ILogHandler {
public:
    [[nodiscard]] virtual ILogHandler* logHandler() const = 0;
    virtual void SetLogHandler(ILogHandler* handler) = 0;
    [[nodiscard]] virtual bool logEnabled() const = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    // Types up to this one pass (Error 0 ... Log 3); exceptions always pass while logging is enabled.
    [[nodiscard]] virtual LogType filterLogType() const = 0;
    virtual void SetFilterLogType(LogType type) = 0;
    [[nodiscard]] virtual bool IsLogTypeAllowed(LogType type) const = 0;

    virtual void Log(LogType type, std::string_view message) = 0;
    virtual void Log(LogType type, std::string_view message, const Object* context) = 0;
    virtual void Log(LogType type, std::string_view tag, std::string_view message) = 0;
    virtual void Log(LogType type, std::string_view tag, std::string_view message, const Object* context) = 0;
    // Log type "Log".
    virtual void Log(std::string_view message) = 0;
    virtual void Log(std::string_view tag, std::string_view message) = 0;
    virtual void Log(std::string_view tag, std::string_view message, const Object* context) = 0;
    virtual void LogWarning(std::string_view message) = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message) = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message, const Object* context) = 0;
    virtual void LogError(std::string_view message) = 0;
    virtual void LogError(std::string_view tag, std::string_view message) = 0;
    virtual void LogError(std::string_view tag, std::string_view message, const Object* context) = 0;
    virtual void LogFormat(LogType type, std::string_view format, std::span<const FormatArg> args) = 0;
    void LogFormat(LogType type, const Object* context, std::string_view format,
                   std::span<const FormatArg> args) override = 0;
    virtual void LogException(const std::exception& exception) = 0;
    void LogException(const std::exception& exception, const Object* context) override = 0;

    template <typename... Args>
    void LogFormatArgs(LogType type, std::string_view format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            LogFormat(type, format, {});
        } else {
            const FormatArg list[] = {FormatArg(args)...};
            LogFormat(type, format, list);
        }
    }
};

// Writes every line through Engine::Debug; the context object's name is added to the stack text.
class DebugLogHandler final : public ILogHandler {
public:
    void LogFormat(LogType type, const Object* context, std::string_view format,
                   std::span<const FormatArg> args) override;
    void LogException(const std::exception& exception, const Object* context) override;
};

// The standard logger: filters by type, then hands the line to its handler.
class Logger : public ILogger {
public:
    explicit Logger(ILogHandler* handler);

    [[nodiscard]] ILogHandler* logHandler() const override { return m_Handler; }
    void SetLogHandler(ILogHandler* handler) override { m_Handler = handler; }
    [[nodiscard]] bool logEnabled() const override { return m_Enabled; }
    void SetLogEnabled(bool enabled) override { m_Enabled = enabled; }
    [[nodiscard]] LogType filterLogType() const override { return m_Filter; }
    void SetFilterLogType(LogType type) override { m_Filter = type; }
    [[nodiscard]] bool IsLogTypeAllowed(LogType type) const override;

    void Log(LogType type, std::string_view message) override;
    void Log(LogType type, std::string_view message, const Object* context) override;
    void Log(LogType type, std::string_view tag, std::string_view message) override;
    void Log(LogType type, std::string_view tag, std::string_view message, const Object* context) override;
    void Log(std::string_view message) override;
    void Log(std::string_view tag, std::string_view message) override;
    void Log(std::string_view tag, std::string_view message, const Object* context) override;
    void LogWarning(std::string_view message) override;
    void LogWarning(std::string_view tag, std::string_view message) override;
    void LogWarning(std::string_view tag, std::string_view message, const Object* context) override;
    void LogError(std::string_view message) override;
    void LogError(std::string_view tag, std::string_view message) override;
    void LogError(std::string_view tag, std::string_view message, const Object* context) override;
    void LogFormat(LogType type, std::string_view format, std::span<const FormatArg> args) override;
    void LogFormat(LogType type, const Object* context, std::string_view format,
                   std::span<const FormatArg> args) override;
    void LogException(const std::exception& exception) override;
    void LogException(const std::exception& exception, const Object* context) override;

private:
    ILogHandler* m_Handler;
    bool m_Enabled = true;
    LogType m_Filter = LogType::Log;
};

// The engine's default logger (over DebugLogHandler); lives for the whole run.
ILogger& DefaultLogger();

// "Type: what", as Debug::LogException writes it.
std::string DescribeException(const std::exception& exception);

} // namespace Engine
