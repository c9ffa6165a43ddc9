#pragma once
// Translation-file parsers: each turns the text of one file into a TextGrid. Malformed input throws
// TranslationParseException (the CSV parser accepts any text).
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Localization/Runtime/TextGrid.h"

namespace TarnPlugins::Localization {

class TranslationParseException : public std::runtime_error {
public:
    explicit TranslationParseException(const std::string& message) : std::runtime_error(message) {}
};

// Marker of parser arguments.
class IParserArgs {
public:
    virtual ~IParserArgs() = default;
};

class CSVParserArgs : public IParserArgs {
public:
    CSVParserArgs() = default;
    explicit CSVParserArgs(int32_t rowsCount) : ColumsCount(rowsCount) {}
    static std::shared_ptr<CSVParserArgs> Default() { return std::make_shared<CSVParserArgs>(2); }

    int32_t ColumsCount = 2;
};

class JsonArgs : public IParserArgs {};
class XMLParserArgs : public IParserArgs {};

class IParser {
public:
    virtual ~IParser() = default;
    [[nodiscard]] virtual TextGrid Parse(std::string_view text) = 0;
    [[nodiscard]] virtual TextGrid Parse(std::string_view text, const IParserArgs* args) = 0;
};

class Parser : public IParser {
public:
    Parser() = default;
    // Keeps the arguments only when VerifyArgs accepts them.
    explicit Parser(std::shared_ptr<IParserArgs> parserArgs);

    [[nodiscard]] TextGrid Parse(std::string_view text) override { return Parse(text, _settings.get()); }
    [[nodiscard]] TextGrid Parse(std::string_view text, const IParserArgs* args) override = 0;

    // True for present CSVParserArgs, whatever the parser.
    [[nodiscard]] static bool VerifyArgs(const IParserArgs* parserArgs);
    [[nodiscard]] const IParserArgs* Settings() const { return _settings.get(); }

protected:
    std::shared_ptr<IParserArgs> _settings;
};

} // namespace TarnPlugins::Localization
