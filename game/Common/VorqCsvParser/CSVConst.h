/*
 * Gives the table format's separators, brackets and tag words one shared spelling as compile-time
 * constants.
 */
#pragma once
// The characters and tags of the table format.
#include <string_view>

namespace Common::VorqCsvParser::Internal {

struct CSVConst {
    static constexpr char DEFAULT_CELL_SEPARATOR = ',';
    // Begins with RANGE_TAG, so a prefix test for "##" matches it too; test for the longer tag
    // first.
    static constexpr std::string_view AUTO_HEADER_TAG = "##Header";
    static constexpr std::string_view AUTO_HEADER_TITLE = "Title";
    static constexpr std::string_view AUTO_HEADER_MAPPING = "Mapping";
    static constexpr std::string_view AUTO_HEADER_GROUPS = "Groups";
    static constexpr std::string_view AUTO_HEADER_COLUMNS = "Columns";
    static constexpr std::string_view AUTO_HEADER_START = "Start";
    static constexpr std::string_view RANGE_TAG = "##";
    static constexpr std::string_view STOP_TAG = "!##";
    static constexpr char CELL_PARAMS_NAME = '#';
    static constexpr char CELL_PARAMS_START = '{';
    static constexpr char CELL_PARAMS_END = '}';
    static constexpr char CELL_PARAMS_ELEMENTS_SEPARATOR = '|';
    static constexpr char VALUE_SEPARATOR = ':';
    static constexpr char ARRAY_START = '[';
    static constexpr char ARRAY_END = ']';
    // The same character as DEFAULT_CELL_SEPARATOR, so a comma alone does not tell the end of an
    // element from the end of a cell.
    static constexpr char ARRAY_SEPARATOR = ',';
};

} // namespace Common::VorqCsvParser::Internal
