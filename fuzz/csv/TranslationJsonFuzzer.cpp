// The JSON translation reader over arbitrary text: a grid or TranslationParseException; a grid written
// back by CreateJson reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Localization/Runtime/IParser.h"
#include "Localization/Runtime/JsonReader.h"

using namespace TarnPlugins::Localization;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TextGrid grid;
    try {
        grid = JsonReader::GetTable(text);
    } catch (const TranslationParseException&) {
        return 0;
    }
    const TextGrid again = JsonReader::GetTable(JsonReader::CreateJson(grid));
    if (again.Rows() != grid.Rows() || again.Columns() != grid.Columns()) {
        std::abort();
    }
    for (size_t y = 0; y < grid.Rows(); ++y) {
        for (size_t x = 0; x < grid.Columns(); ++x) {
            if (again.At(x, y) != grid.At(x, y)) {
                std::abort();
            }
        }
    }
    return 0;
}
