/*
 * Turns a region's inclusive index pair into pointers to the table's rows, checking each index on
 * the way.
 */
#include "Common/VorqCsvParser/TableRowRange.h"

#include "Common/VorqCsvParser/CSVException.h"

namespace Common::VorqCsvParser {

std::vector<const TableRow*> TableRowRange::GetRows() const {
    std::vector<const TableRow*> out;
    const size_t count = m_Rows ? m_Rows->size() : 0;
    // The 64-bit counter can step past the largest int32_t End. An empty region (Start 5, End 4)
    // skips the loop, so it needs no bound rows.
    for (int64_t i = Start; i <= End; ++i) {
        if (i < 0 || static_cast<size_t>(i) >= count) {
            throw CSVException("Row " + std::to_string(i) + " of region [" + Name() +
                               "] is outside the table");
        }
        out.push_back(&(*m_Rows)[static_cast<size_t>(i)]);
    }
    return out;
}

void TableRowRange::ForEach(const std::function<void(const TableRow&)>& action) const {
    // GetRows checks the whole region first, so a bad index throws before any action has run.
    for (const TableRow* row : GetRows()) {
        action(*row);
    }
}

} // namespace Common::VorqCsvParser
