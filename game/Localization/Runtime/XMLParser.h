#pragma once
// Translation tables as XML, through XMLReader.ParseXml.
#include "Localization/Runtime/IParser.h"

namespace TarnPlugins::Localization {

class XMLParser : public Parser {
public:
    using Parser::Parse;
    using Parser::Parser;
    [[nodiscard]] TextGrid Parse(std::string_view text, const IParserArgs* args) override;
};

} // namespace TarnPlugins::Localization
