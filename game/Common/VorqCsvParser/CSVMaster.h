#pragma once
// Entry points of the table reader. Every form throws CSVException for malformed text.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Common/VorqCsvParser/CSVTable.h"
#include "Common/VorqCsvParser/ParsingProcess.h"
#include "Common/VorqCsvParser/SkipInfo.h"
#include "Common/VorqCsvParser/TableLayout.h"

namespace Common::VorqCsvParser {

class CSVMaster {
public:
    // A fresh process for callers that configure it themselves.
    static ParsingProcess Parsing();

    // One table; its layout comes from a "##Header" cell at the start, if any. Nothing is skipped.
    static CSVTable ParseCSV(std::string_view csv);
    // One table with the given layout; a header cell in the text is then an ordinary cell.
    static CSVTable ParseCSV(std::string_view csv, const TableLayout& layout);
    static CSVTable ParseCSV(std::string_view csv, const SkipInfo& skip);
    static CSVTable ParseCSV(std::string_view csv, const TableLayout& layout, const SkipInfo& skip);
    // Every table of a text; an empty text gives none.
    static std::vector<CSVTable> ParseMultiCSV(std::string_view csv);

    // Key-to-text map from two named columns; rows with an empty key are skipped, a repeated key is
    // logged ("Localization contains key ...") and the first one kept.
    static std::map<std::string, std::string> ParseLocalization(std::string_view csv, std::string_view keyCol,
                                                                std::string_view localeCol, bool lowercase);
    static std::map<std::string, std::string> ParseLocalization(std::string_view csv, std::string_view keyCol,
                                                                std::string_view localeCol,
                                                                const TableLayout& layout, bool lowercase);
};

} // namespace Common::VorqCsvParser
