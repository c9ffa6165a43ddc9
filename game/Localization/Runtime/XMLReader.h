#pragma once
// Translation tables as XML: the root holds one element per row, each with a "key" attribute and one
// child element per language in column order. Element names are free.
#include <string_view>

#include "Localization/Runtime/TextGrid.h"

namespace TarnPlugins::Localization {

class XMLReader {
public:
    // Throws TranslationParseException for a text that is not well formed, a row without "key", or a
    // row with more children than the first row.
    [[nodiscard]] static TextGrid ParseXml(std::string_view xml);
    // Logs the grid at error level: each row's cells followed by "|", one line per row.
    static void DebugOutputGrid(const TextGrid& grid);
};

} // namespace TarnPlugins::Localization
