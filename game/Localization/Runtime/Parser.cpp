/*
 * Stores parser settings only if they are CSVParserArgs; null or another argument type fails the
 * dynamic_cast and isn't assigned.
 */
#include "Localization/Runtime/IParser.h"

namespace TarnPlugins::Localization {

Parser::Parser(std::shared_ptr<IParserArgs> parserArgs) {
    if (VerifyArgs(parserArgs.get())) {
        _settings = std::move(parserArgs);
    }
}

bool Parser::VerifyArgs(const IParserArgs* parserArgs) {
    return dynamic_cast<const CSVParserArgs*>(parserArgs) != nullptr;
}

} // namespace TarnPlugins::Localization
