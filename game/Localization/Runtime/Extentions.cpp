/*
 * Chooses a translation parser from the text after the path's last dot and hands its ownership to
 * the caller.
 */
#include "Localization/Runtime/Extentions.h"

#include "Localization/Runtime/CSVParser.h"
#include "Localization/Runtime/JsonParser.h"
#include "Localization/Runtime/XMLParser.h"

namespace TarnPlugins::Localization {

std::unique_ptr<IParser> Extentions::CreateParserForPath(std::string_view filePath) {
    const size_t dot = filePath.rfind('.');
    const size_t slash = filePath.find_last_of("/\\");
    // A dot before the last slash belongs to a folder, so "pack.v2/table" has no extension. Both
    // slash styles are recognised.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return nullptr;
    }
    const std::string_view extension = filePath.substr(dot);
    if (extension == ".csv") {
        return std::make_unique<CSVParser>();
    }
    if (extension == ".xml") {
        return std::make_unique<XMLParser>();
    }
    if (extension == ".json") {
        return std::make_unique<JsonParser>();
    }
    return nullptr;
}

} // namespace TarnPlugins::Localization
