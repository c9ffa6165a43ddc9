#pragma once
// A named region of a table's rows, opened by a "##Name{...}" marker row.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/VorqCsvParser/ScriptedCell.h"
#include "Common/VorqCsvParser/TableRow.h"

namespace Common::VorqCsvParser {

class TableRowRange {
public:
    TableRowRange() = default;
    TableRowRange(ScriptedCell title, int32_t start, int32_t end,
                  std::shared_ptr<const std::vector<TableRow>> rows)
        : Title(std::move(title)), Start(start), End(end), m_Rows(std::move(rows)) {}

    ScriptedCell Title;
    // Inclusive indexes into the table's rows; an empty region has End = Start - 1.
    int32_t Start = 0;
    int32_t End = -1;

    [[nodiscard]] const std::string& Name() const { return Title.Name(); }
    // The rows Start..End in order; throws CSVException when an index is outside the table.
    [[nodiscard]] std::vector<const TableRow*> GetRows() const;
    void ForEach(const std::function<void(const TableRow&)>& action) const;

    void Bind(std::shared_ptr<const std::vector<TableRow>> rows) { m_Rows = std::move(rows); }

private:
    std::shared_ptr<const std::vector<TableRow>> m_Rows;
};

} // namespace Common::VorqCsvParser
