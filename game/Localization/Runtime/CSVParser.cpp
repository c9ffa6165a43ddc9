/*
 * Hands the text straight to the CSV grid reader and ignores the parser arguments.
 */
#include "Localization/Runtime/CSVParser.h"

#include "Localization/Runtime/CSVReader.h"

namespace TarnPlugins::Localization {

TextGrid CSVParser::Parse(std::string_view text, const IParserArgs*) {
    return CSVReader::SplitCsvGrid(text);
}

} // namespace TarnPlugins::Localization
