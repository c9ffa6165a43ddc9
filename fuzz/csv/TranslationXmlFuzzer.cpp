// The XML translation reader over arbitrary text: a grid or TranslationParseException, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Localization/Runtime/IParser.h"
#include "Localization/Runtime/XMLReader.h"

using namespace TarnPlugins::Localization;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const TextGrid grid = XMLReader::ParseXml(text);
        for (size_t y = 0; y < grid.Rows(); ++y) {
            // Every row needs a present first cell, and unlike the upper bound on width that holds
            // for rows of any length. A row may be as wide as the grid but no wider.
            if (!grid.At(0, y) || grid.Row(y).size() > grid.Columns()) {
                std::abort();
            }
        }
    } catch (const TranslationParseException&) {
    }
    return 0;
}
