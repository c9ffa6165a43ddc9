/*
 * Supplies the text rewriting that puts the prefix in front of what the base decorator forwards.
 * Rewritten text is built in a string owned by the caller, and the returned view points into it,
 * so that string must outlive the view.
 */
#include "Utils/Extensions/WithPrefixLogger.h"

#include "Utils/Extensions/LoggerExtensions.h"

namespace Utils::Extensions {

using Engine::LogType;
using Engine::Object;

WithPrefixLogger::WithPrefixLogger(Engine::ILogger& logger, std::string prefix)
    : LoggerDecorator(logger), m_Prefix(std::move(prefix)) {}

std::string_view WithPrefixLogger::Rewrite(std::string_view message, std::string& storage) const {
    storage = LoggerExtensions::Prefix(message, m_Prefix);
    return storage;
}

std::string_view WithPrefixLogger::RewriteFormat(std::string_view format, std::string& storage) const {
    // Clearing comes first, so format must not be a view into storage.
    storage.clear();
    for (char c : m_Prefix) {
        storage.push_back(c);
        // A doubled brace prints as one literal brace, so a prefix "{a}" becomes "{{a}}" and is
        // not taken for a placeholder.
        if (c == '{' || c == '}') {
            storage.push_back(c);
        }
    }
    storage += format;
    return storage;
}

void WithPrefixLogger::LogException(const std::exception& exception) {
    std::string storage;
    // Sent as text through Log, since an exception object has no place for the prefix.
    Logger().Log(LogType::Exception, Rewrite(Engine::DescribeException(exception), storage));
}
void WithPrefixLogger::LogException(const std::exception& exception, const Object* context) {
    std::string storage;
    Logger().Log(LogType::Exception, Rewrite(Engine::DescribeException(exception), storage), context);
}

} // namespace Utils::Extensions
