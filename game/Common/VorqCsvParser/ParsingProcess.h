#pragma once
// One parse of one text: configured through chained setters, then asked for one table or all tables.
// Malformed text throws CSVException; no partial table is returned.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/VorqCsvParser/CSVTable.h"
#include "Common/VorqCsvParser/Cell.h"
#include "Common/VorqCsvParser/ScriptedCell.h"
#include "Common/VorqCsvParser/SkipInfo.h"
#include "Common/VorqCsvParser/TableLayout.h"

namespace Common::VorqCsvParser {

class ParsingProcess {
public:
    // A first line holds at most this many cells.
    static constexpr int32_t MaxWidth = 1000;

    ParsingProcess() = default;

    ParsingProcess& SetCSV(std::string input);
    ParsingProcess& SetMultiTableFlag(bool muliTable);
    // Only rows inside the listed regions are taken; a name is stored as "##" + the name without its
    // leading '#' characters.
    ParsingProcess& SetRegionsToParse(const std::vector<std::string>& regions);
    ParsingProcess& SetRegionsToParse(bool allowInsertRanges, const std::vector<std::string>& regions);
    ParsingProcess& SetSkip(SkipInfo info);
    // Settles the layout: no "##Header" cell is looked for.
    ParsingProcess& SetCurrentLayout(TableLayout layout);

    // The next table from the current position.
    [[nodiscard]] CSVTable ParseTable();
    // Every table of the text; each table after the first begins at a line that holds a header cell.
    [[nodiscard]] std::vector<CSVTable> ParseMultiTable();
    [[nodiscard]] int32_t CurrentWidth() const { return currentSource.width; }

    // Whether a "##Header" cell starts at `position` of `text`.
    static bool IsHeaderCellAt(std::string_view text, size_t position);

private:
    struct Source {
        std::optional<ScriptedCell> title;
        std::optional<std::vector<Cell>> columns;
        std::optional<std::vector<Cell>> groups;
        std::vector<std::vector<Cell>> mapping;
        TableLayout layout;
        int32_t width = 0;
    };

    // Reads one cell at `pointer`; true when it ended its line.
    template <bool Keep> bool ReadCell(Cell* out);
    [[nodiscard]] bool EndsWithComma() const { return !storage.empty() && storage.back() == ','; }
    int32_t CountWidth();
    void ReadHeaderCell(size_t start);
    void PlaceRow(std::vector<Cell>&& cells, int64_t number);
    void AddDataRow(std::vector<Cell>&& cells);
    void AddRow(std::vector<Cell>&& cells);
    void CloseRegion();

    // The text being parsed. Always viewed afresh (never through a stored view), so a copied or moved
    // process reads its own copy.
    [[nodiscard]] std::string_view Input() const { return storage; }

    std::string storage;
    size_t pointer = 0;
    bool parsingMultiTable = false;
    std::optional<std::vector<std::string>> regionsToParse;
    TableLayout currentLayout;
    bool layoutParsed = false;
    SkipInfo skipInfo = SkipInfo::DontSkip();
    Source currentSource;
    CSVTable* currentContainer = nullptr;
    std::optional<ScriptedCell> currentCustomRegion;
    int32_t currentRegionStart = 0;
};

} // namespace Common::VorqCsvParser
