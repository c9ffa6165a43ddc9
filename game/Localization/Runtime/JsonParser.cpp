/*
 * Hands the text straight to the JSON table reader and ignores the parser arguments.
 */
#include "Localization/Runtime/JsonParser.h"

#include "Localization/Runtime/JsonReader.h"

namespace TarnPlugins::Localization {

TextGrid JsonParser::Parse(std::string_view text, const IParserArgs*) {
    return JsonReader::GetTable(text);
}

} // namespace TarnPlugins::Localization
