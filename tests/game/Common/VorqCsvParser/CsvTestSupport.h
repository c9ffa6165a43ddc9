#pragma once
// Rows of a table as plain values, so a test can compare a whole table at once.
#include <optional>
#include <string>
#include <vector>

#include "Common/VorqCsvParser/CSVTable.h"

namespace CsvTest {

using Row = std::vector<std::optional<std::string>>;
inline const std::optional<std::string> Null = std::nullopt;

inline std::vector<Row> RowsOf(const Common::VorqCsvParser::CSVTable& table) {
    std::vector<Row> rows;
    for (const auto& r : table.Rows()) {
        rows.push_back(r.Values());
    }
    return rows;
}

} // namespace CsvTest
