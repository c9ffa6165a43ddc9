#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Logger.h"

namespace Utils::Extensions {

class WithPrefixLogger;

class LoggerExtensions {
public:
    // A new logger over `logger` (which must outlive it) writing `prefix` in front of every message.
    [[nodiscard]] static std::unique_ptr<WithPrefixLogger> WithPrefix(Engine::ILogger& logger,
                                                                      std::string prefix);
    // "{0}{1}" of prefix and message: the prefix directly followed by the message, no separator added.
    [[nodiscard]] static std::string Prefix(std::string_view message, std::string_view prefix);
};

} // namespace Utils::Extensions
