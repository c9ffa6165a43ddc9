#pragma once
// Field marker for row mapping: the column (and optionally the column group) a field reads from.
//   .Field("m_Title", &Item::m_Title, Common::VorqCsvParser::CSVTagAttribute("Title"))
#include <optional>
#include <string>

namespace Common::VorqCsvParser {

class CSVTagAttribute {
public:
    explicit CSVTagAttribute(std::string columnName) : columnName(std::move(columnName)) {}
    CSVTagAttribute(std::string columnName, std::string columnGroup)
        : columnName(std::move(columnName)), columnGroup(std::move(columnGroup)) {}

    [[nodiscard]] const std::string& ColumnName() const { return columnName; }
    // None when the marker names the column alone.
    [[nodiscard]] const std::optional<std::string>& ColumnGroup() const { return columnGroup; }

private:
    std::string columnName;
    std::optional<std::string> columnGroup;
};

} // namespace Common::VorqCsvParser
