#pragma once
// A cell of a table: its text, or none for the cells past the end of a short line.
#include <optional>
#include <string>
#include <string_view>

namespace Common::VorqCsvParser {

using Cell = std::optional<std::string>;
// What the value rules read: a cell's text or none. A `Cell` or a plain text converts to it.
using CellView = std::optional<std::string_view>;

} // namespace Common::VorqCsvParser
