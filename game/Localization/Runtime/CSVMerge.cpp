/*
 * Merges two CSV tables by the key in column 0. Both texts are split into grids, the first grid's
 * rows are collected, and rows whose key is only in the second are appended after them. Empty
 * cells are then filled from the second table's row of the same key, and everything is written out
 * as text. The two line indexes in each RowInfo record where a key was found and decide the tag at
 * the end.
 */
#include "Localization/Runtime/CSVMerge.h"

#include <algorithm>

#include "Localization/Runtime/CSVReader.h"
#include "Localization/Runtime/IParser.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace TarnPlugins::Localization {

namespace {

std::vector<GridCell> FullRow(const TextGrid& grid, size_t y) {
    std::vector<GridCell> row(grid.Columns());
    for (size_t x = 0; x < grid.Columns(); ++x) {
        row[x] = grid.At(x, y);
    }
    return row;
}

bool IsEmpty(const GridCell& c) {
    return !c || c->empty();
}

// Rows of a grid by key (column 0); each line with an empty key is logged.
void ReadRows(const TextGrid& grid, RowsInfo& rows, bool first) {
    for (size_t y = 0; y < grid.Rows(); ++y) {
        const GridCell& key = grid.At(0, y);
        // The reader's grids end with an absent row, so that row is logged and skipped here as
        // well.
        if (IsEmpty(key)) {
            Engine::Debug::LogError(Engine::Format("key on line [{0}] is null or empty!", y));
            continue;
        }
        RowInfo info;
        (first ? info.CsvOIndex : info.Csv1Index) = static_cast<int32_t>(y);
        info.Row = FullRow(grid, y);
        rows.Add(*key, std::move(info));
    }
}

} // namespace

RowsInfo::RowsInfo(const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        Add(key, RowInfo{});
    }
}

void RowsInfo::Add(const std::string& key, RowInfo info) {
    // The index stored is the position the entry is about to take, and a repeated key throws
    // before either container changes.
    if (!m_Index.emplace(key, m_Entries.size()).second) {
        throw TranslationParseException("The table repeats the key [" + key + "]");
    }
    m_Entries.emplace_back(key, std::move(info));
}

RowInfo* RowsInfo::Find(std::string_view key) {
    const auto it = m_Index.find(std::string(key));
    // The pointer leads into the entry vector, so a later Add can invalidate it.
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
}

std::string CSVMerge::Merge() {
    m_Splited0 = CSVReader::SplitCsvGrid(m_CSV0);
    m_Splited1 = CSVReader::SplitCsvGrid(m_CSV1);
    // Starting from empty row sets lets Merge run again on the same object without its old keys
    // counting as repeats.
    m_CSV0RowsInfo = RowsInfo();
    m_CSV1RowsInfo = RowsInfo();
    ReadRows(m_Splited0, m_CSV0RowsInfo, true);

    std::vector<GridCell> secondKeys;
    for (size_t y = 0; y < m_Splited1.Rows(); ++y) {
        secondKeys.push_back(m_Splited1.At(0, y));
        Engine::Debug::Log(Engine::Format("({0}):\t[{1}]", y, secondKeys.back().value_or(std::string())));
    }
    const auto positionInSecond = [&](const std::string& key) -> int32_t {
        for (size_t i = 0; i < secondKeys.size(); ++i) {
            if (secondKeys[i] && *secondKeys[i] == key) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    };
    for (auto& [key, info] : m_CSV0RowsInfo.Entries()) {
        info.Csv1Index = positionInSecond(key);
    }
    // Must be gathered while the first set still holds only its own keys, since the appending
    // below makes them all known.
    std::vector<std::string> unique;
    for (size_t i = 0; i < secondKeys.size(); ++i) {
        if (!IsEmpty(secondKeys[i]) && !m_CSV0RowsInfo.Contains(*secondKeys[i])) {
            unique.push_back(*secondKeys[i]);
            Engine::Debug::Log(Engine::Format("unique key i[{0}]:\t{1}", i, *secondKeys[i]));
        }
    }

    ReadRows(m_Splited1, m_CSV1RowsInfo, false);
    for (auto& [key, info] : m_CSV1RowsInfo.Entries()) {
        if (std::find(unique.begin(), unique.end(), key) != unique.end()) {
            // The copied row keeps CsvOIndex at -1, which later marks it as coming from the second
            // table alone.
            m_CSV0RowsInfo.Add(key, info);
        }
    }

    for (auto& [key, info] : m_CSV0RowsInfo.Entries()) {
        const RowInfo* second = m_CSV1RowsInfo.Find(key);
        if (!second) {
            Engine::Debug::LogError(Engine::Format("second csv doesn't contains key [{0}]!", key));
            continue;
        }
        const size_t length = info.Row.size();
        if (length < second->Row.size()) {
            info.Row.resize(second->Row.size(), GridCell(std::string()));
        }
        for (size_t i = 0; i < length && i < second->Row.size(); ++i) {
            // The first table wins: "k,,c" merged with "k,b,x" gives k, b, c.
            if (IsEmpty(info.Row[i])) {
                info.Row[i] = second->Row[i];
            }
        }
    }

    std::string merged;
    for (const auto& [key, info] : m_CSV0RowsInfo.Entries()) {
        for (size_t i = 0; i < info.Row.size(); ++i) {
            std::string cell = info.Row[i].value_or(std::string());
            if (cell.find(',') != std::string::npos) {
                cell = "\"" + cell + "\"";
            }
            // Only the key cell can be tagged, and a row found in both tables has neither index at
            // -1.
            if (i == 0 && info.Csv1Index == -1) {
                cell = "<ur0>" + cell;
            } else if (i == 0 && info.CsvOIndex == -1) {
                cell = "<ur1>" + cell;
            }
            // The grid's spare column is written as an empty last cell, so a row k, v from a
            // two-column table comes out as "k,v,".
            if (i > 0) {
                merged += ",";
            }
            merged += cell;
        }
        merged += "\n";
    }
    return merged;
}

} // namespace TarnPlugins::Localization
