#pragma once
// Authoring tool: merges a second translation table into a first one by key and gives the merged
// table as CSV text. Rows only in the first table start with "<ur0>", rows only in the second with
// "<ur1>".
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Localization/Runtime/TextGrid.h"

namespace TarnPlugins::Localization {

struct RowInfo {
    // The row's line in the first table, -1 when none.
    int32_t CsvOIndex = -1;
    // The row's line in the second table, -1 when none.
    int32_t Csv1Index = -1;
    std::vector<GridCell> Row;
};

// Key to row, in the order keys were added.
class RowsInfo {
public:
    RowsInfo() = default;
    // One empty RowInfo per key; throws TranslationParseException for a repeated key.
    explicit RowsInfo(const std::vector<std::string>& keys);

    // Throws TranslationParseException for a repeated key.
    void Add(const std::string& key, RowInfo info);
    [[nodiscard]] RowInfo* Find(std::string_view key);
    [[nodiscard]] bool Contains(std::string_view key) const { return m_Index.count(std::string(key)) > 0; }
    [[nodiscard]] std::vector<std::pair<std::string, RowInfo>>& Entries() { return m_Entries; }

private:
    std::vector<std::pair<std::string, RowInfo>> m_Entries;
    std::unordered_map<std::string, size_t> m_Index;
};

class CSVMerge {
public:
    // The two tables' texts.
    std::string m_CSV0;
    std::string m_CSV1;

    // Logs what it finds and returns the merged table; throws TranslationParseException for a key
    // repeated within one table.
    std::string Merge();

    TextGrid m_Splited0;
    TextGrid m_Splited1;
    RowsInfo m_CSV0RowsInfo;
    RowsInfo m_CSV1RowsInfo;
};

} // namespace TarnPlugins::Localization
