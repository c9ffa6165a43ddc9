/*
 * Offers one-call forms of the configurable ParsingProcess: each starts a fresh process, gives it
 * a copy of the text, sets just the options it was passed and runs it. ParseLocalization builds on
 * the form with layout and skip rules and folds the rows into a map. Nothing is caught here, so
 * parse errors reach the caller.
 */
#include "Common/VorqCsvParser/CSVMaster.h"

#include "Localization/Runtime/TextCase.h"
#include "engine/core/Log.h"

namespace Common::VorqCsvParser {

ParsingProcess CSVMaster::Parsing() {
    return ParsingProcess();
}

CSVTable CSVMaster::ParseCSV(std::string_view csv) {
    return Parsing().SetCSV(std::string(csv)).ParseTable();
}

CSVTable CSVMaster::ParseCSV(std::string_view csv, const TableLayout& layout) {
    return Parsing().SetCSV(std::string(csv)).SetCurrentLayout(layout).ParseTable();
}

CSVTable CSVMaster::ParseCSV(std::string_view csv, const SkipInfo& skip) {
    return Parsing().SetCSV(std::string(csv)).SetSkip(skip).ParseTable();
}

CSVTable CSVMaster::ParseCSV(std::string_view csv, const TableLayout& layout, const SkipInfo& skip) {
    return Parsing().SetCSV(std::string(csv)).SetCurrentLayout(layout).SetSkip(skip).ParseTable();
}

std::vector<CSVTable> CSVMaster::ParseMultiCSV(std::string_view csv) {
    return Parsing().SetCSV(std::string(csv)).ParseMultiTable();
}

std::map<std::string, std::string> CSVMaster::ParseLocalization(std::string_view csv, std::string_view keyCol,
                                                                std::string_view localeCol, bool lowercase) {
    return ParseLocalization(csv, keyCol, localeCol, TableLayout::WithColumnNames(), lowercase);
}

std::map<std::string, std::string> CSVMaster::ParseLocalization(std::string_view csv, std::string_view keyCol,
                                                                std::string_view localeCol,
                                                                const TableLayout& layout, bool lowercase) {
    const CSVTable table = ParseCSV(csv, layout, SkipInfo::NoRegionsOrEmpty());
    std::map<std::string, std::string> out;
    for (const TableRow& row : table.Rows()) {
        const Cell& key = row.GetValue(keyCol);
        // Covers both a cell without a value and one with empty text.
        if (!key || key->empty()) {
            continue;
        }
        // Lowercased before the duplicate test, so with lowercase set "Play" and "play" are one
        // key and the earlier row wins.
        std::string stored = lowercase ? TarnPlugins::Localization::TextCase::ToLower(*key) : *key;
        if (out.count(stored)) {
            Engine::Debug::Log("Localization contains key " + stored);
            continue;
        }
        // A row without a text still adds its key, with an empty string, and so blocks later rows
        // with the same key.
        out.emplace(std::move(stored), row.GetValue(localeCol).value_or(std::string()));
    }
    return out;
}

} // namespace Common::VorqCsvParser
