#pragma once
// One row of a table: a cell array as wide as the table, answering column lookups through the header
// of the table it came from (shared, so a row stays usable after its table is gone).
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Common/VorqCsvParser/Cell.h"
#include "Common/VorqCsvParser/ParseValue.h"
#include "Common/VorqCsvParser/TableHeaderValues.h"

namespace Common::VorqCsvParser {

class TableRow : public Internal::IHasCSVColumns {
public:
    TableRow() = default;
    TableRow(std::vector<Cell> row, std::shared_ptr<const Internal::TableHeaderValues> header)
        : row(std::move(row)), m_Header(std::move(header)) {}

    [[nodiscard]] const std::vector<Cell>& Values() const { return row; }
    // Throws CSVException outside the row.
    [[nodiscard]] const Cell& operator[](int32_t index) const;
    [[nodiscard]] const Cell& GetValue(std::string_view columnName) const;
    [[nodiscard]] const Cell& GetValue(Internal::GroupName groupName, std::string_view columnName) const;

    [[nodiscard]] int32_t GetColumnIndex(std::string_view columnName) const override;
    [[nodiscard]] int32_t GetColumnIndex(Internal::GroupName groupName,
                                         std::string_view columnName) const override;
    [[nodiscard]] int32_t GetColumnIndexByMapping(std::span<const std::string> mappingStack) const override;

    // Typed getters; T is named explicitly (row.GetValue<float>("AndroidCost", 0.0f)).
    template <typename T>
    [[nodiscard]] T GetValue(std::string_view columnName, std::type_identity_t<T> defaultValue) const {
        return GetValue<T>(std::nullopt, columnName, std::move(defaultValue));
    }
    template <typename T>
    [[nodiscard]] T GetValue(Internal::GroupName groupName, std::string_view columnName,
                             std::type_identity_t<T> defaultValue) const {
        return Internal::ParseValue::Auto<T>(GetValue(groupName, columnName), std::move(defaultValue));
    }

    // The header the row's lookups use; throws CSVException when the row belongs to no table.
    [[nodiscard]] const Internal::TableHeaderValues& Header() const;
    void Bind(std::shared_ptr<const Internal::TableHeaderValues> header) { m_Header = std::move(header); }

private:
    std::vector<Cell> row;
    std::shared_ptr<const Internal::TableHeaderValues> m_Header;
};

} // namespace Common::VorqCsvParser
