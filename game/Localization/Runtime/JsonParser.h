#pragma once
// Translation tables as JSON, through JsonReader.GetTable.
#include "Localization/Runtime/IParser.h"

namespace TarnPlugins::Localization {

class JsonParser : public Parser {
public:
    using Parser::Parse;
    using Parser::Parser;
    [[nodiscard]] TextGrid Parse(std::string_view text, const IParserArgs* args) override;
};

} // namespace TarnPlugins::Localization
