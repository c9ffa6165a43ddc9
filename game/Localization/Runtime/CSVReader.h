#pragma once
// The reader of every translation CSV: lines split at LF, cells at ',', quoted runs kept whole.
// Its grid always has one absent column and one absent row past the filled ones.
#include <string_view>

#include "Localization/Runtime/TextGrid.h"

namespace TarnPlugins::Localization {

class CSVReader {
public:
    // A backslash followed by 'n' in a cell becomes a line break.
    [[nodiscard]] static TextGrid SplitCsvGrid(std::string_view csvText);
    // Reads the same way; the column count has no effect.
    [[nodiscard]] static TextGrid SplitCsvGrid(std::string_view csvText, int32_t columsCount);
};

} // namespace TarnPlugins::Localization
