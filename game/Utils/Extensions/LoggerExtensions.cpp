/*
 * Builds prefixed log text and loggers. WithPrefixLogger calls Prefix back for its plain messages,
 * so the joining rule lives in one place.
 */
#include "Utils/Extensions/LoggerExtensions.h"

#include "Utils/Extensions/WithPrefixLogger.h"
#include "engine/core/Format.h"

namespace Utils::Extensions {

std::unique_ptr<WithPrefixLogger> LoggerExtensions::WithPrefix(Engine::ILogger& logger, std::string prefix) {
    // The new logger takes over the prefix string, while the wrapped logger is only referenced.
    return std::make_unique<WithPrefixLogger>(logger, std::move(prefix));
}

std::string LoggerExtensions::Prefix(std::string_view message, std::string_view prefix) {
    return Engine::Format("{0}{1}", prefix, message);
}

} // namespace Utils::Extensions
