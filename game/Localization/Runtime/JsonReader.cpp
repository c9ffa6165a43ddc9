/*
 * Converts translation tables between JSON and a grid in which the column number is the language
 * code. Reading is strict: the first bad row or value throws, so no partial grid is returned.
 * Writing accepts a grid of any width.
 */
#include "Localization/Runtime/JsonReader.h"

#include <nlohmann/json.hpp>

#include "Localization/Runtime/IParser.h"
#include "Localization/Runtime/LanguageISO.h"

namespace TarnPlugins::Localization {

TextGrid JsonReader::GetTable(std::string_view jsonText) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as the parsers' own exception type, so callers need not know the JSON library.
        throw TranslationParseException(std::string("Translation JSON does not parse: ") + e.what());
    }
    if (!root.is_array()) {
        throw TranslationParseException("Translation JSON is not an array of rows");
    }
    TextGrid grid(LanguageISOCount, root.size());
    for (size_t row = 0; row < root.size(); ++row) {
        const auto& object = root[row];
        if (!object.is_object()) {
            throw TranslationParseException("Translation JSON row " + std::to_string(row) +
                                            " is not an object");
        }
        for (int32_t code = 0; code < LanguageISOCount; ++code) {
            const std::string name = ToString(static_cast<LanguageISO>(code));
            // Every code must be present in every row, even if null, while names that are not
            // codes are ignored.
            const auto it = object.find(name);
            if (it == object.end()) {
                throw TranslationParseException("Translation JSON row " + std::to_string(row) + " has no \"" +
                                                name + "\"");
            }
            if (it->is_null()) {
                continue;
            }
            if (!it->is_string()) {
                throw TranslationParseException("Translation JSON row " + std::to_string(row) + ": \"" +
                                                name + "\" is not a text");
            }
            grid.Set(static_cast<size_t>(code), row, it->get<std::string>());
        }
    }
    return grid;
}

std::string JsonReader::CreateJson(const TextGrid& locTable) {
    // The ordered variant keeps names in insertion order, so they follow the columns instead of
    // being sorted alphabetically.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (size_t y = 0; y < locTable.Rows(); ++y) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (size_t x = 0; x < locTable.Columns(); ++x) {
            // Columns past the codes are named by their number, and GetTable skips them. A grid
            // with fewer columns than codes gives JSON that GetTable rejects.
            const std::string name = x < static_cast<size_t>(LanguageISOCount)
                                         ? ToString(static_cast<LanguageISO>(x))
                                         : std::to_string(x);
            const GridCell& cell = locTable.At(x, y);
            // An absent cell is written as null, which keeps it distinct from an empty text.
            object[name] = cell ? nlohmann::ordered_json(*cell) : nlohmann::ordered_json(nullptr);
        }
        rows.push_back(std::move(object));
    }
    // Indents by two spaces, leaves non-ASCII characters unescaped, and replaces invalid UTF-8
    // where the default handler would throw.
    return rows.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace TarnPlugins::Localization
