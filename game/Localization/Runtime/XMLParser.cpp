/*
 * Adapts XMLReader to the parser interface; the parser arguments are ignored.
 */
#include "Localization/Runtime/XMLParser.h"

#include "Localization/Runtime/XMLReader.h"

namespace TarnPlugins::Localization {

TextGrid XMLParser::Parse(std::string_view text, const IParserArgs*) {
    return XMLReader::ParseXml(text);
}

} // namespace TarnPlugins::Localization
