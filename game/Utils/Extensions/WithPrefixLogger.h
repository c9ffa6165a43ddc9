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

    void LogException(const std::exception& exception) override;
    void LogException(const std::exception& exception, const Engine::Object* context) override;

protected:
    [[nodiscard]] std::string_view Rewrite(std::string_view message, std::string& storage) const override;
    // The prefix with its braces doubled, in front of the format.
    [[nodiscard]] std::string_view RewriteFormat(std::string_view format,
                                                 std::string& storage) const override;

private:
    std::string m_Prefix;
};

} // namespace Utils::Extensions
