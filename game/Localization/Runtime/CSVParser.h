#pragma once
// The default translation parser: CSV through CSVReader.SplitCsvGrid.
#include "Localization/Runtime/IParser.h"

namespace TarnPlugins::Localization {

class CSVParser : public Parser {
public:
    using Parser::Parse;
    using Parser::Parser;
    [[nodiscard]] TextGrid Parse(std::string_view text, const IParserArgs* args) override;
};

} // namespace TarnPlugins::Localization
