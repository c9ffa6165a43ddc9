// The translation-grid reader over arbitrary text, and a table built from its grid: it accepts any text;
// the grid always has one absent column and one absent row past the filled cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Localization/Runtime/CSVReader.h"
#include "Localization/Runtime/Translate.h"
#include "engine/core/Log.h"

using namespace TarnPlugins::Localization;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TextGrid grid = CSVReader::SplitCsvGrid(text);
    if (grid.Columns() < 1 || grid.Rows() < 2) {
        std::abort();
    }
    for (size_t y = 0; y < grid.Rows(); ++y) {
        if (grid.At(grid.Columns() - 1, y) || grid.Row(y).size() >= grid.Columns()) {
            std::abort();
        }
    }
    if (grid.At(0, grid.Rows() - 1)) {
        std::abort();
    }
    Translate table(grid, SystemLanguage::Russian);
    std::string value;
    for (const auto& key : table.Keys()) {
        (void)table.TryGetValue(key, value);
        (void)table.Get(SystemLanguage::English, key);
    }
    (void)table.TryGetValue(static_cast<int32_t>(size) - 2, value);
    table.Add(grid);
    table.UpdateLanguageIndex(SystemLanguage::English);
    return 0;
}
