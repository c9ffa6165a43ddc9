/*
 * Turns CSV text into tables with one cursor, `pointer`, moving over `storage`. ParseTable settles
 * the layout, takes the width from the first line, then reads row after row with ReadCell and
 * gives each to PlaceRow, which keeps header rows in currentSource and sends data rows to
 * AddDataRow. There a row meets the region filter and then the skip check in AddRow before it
 * reaches the table behind currentContainer. The cursor, layout and skip budget outlive a call,
 * which lets ParseMultiTable go on where the last table stopped.
 */
#include "Common/VorqCsvParser/ParsingProcess.h"

#include <algorithm>
#include <cstring>

#include "Common/VorqCsvParser/CSVConst.h"
#include "Common/VorqCsvParser/CSVException.h"

namespace Common::VorqCsvParser {

namespace {
using Internal::CSVConst;

std::string_view StripLeadingQuotes(std::string_view s) {
    while (!s.empty() && s.front() == '"') {
        s.remove_prefix(1);
    }
    return s;
}

// Works in place: `out` never passes `i`, so no unread character is overwritten. Pairs are taken
// from the left, so three quotes in a row become two.
void CollapseDoubledQuotes(std::string& s) {
    size_t out = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        s[out++] = s[i];
        if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') {
            ++i;
        }
    }
    s.resize(out);
}

// Cells end at ',', CR or LF.
struct Separators {
    bool table[256] = {};
    constexpr Separators() {
        table[static_cast<unsigned char>(',')] = true;
        table[static_cast<unsigned char>('\r')] = true;
        table[static_cast<unsigned char>('\n')] = true;
    }
};
constexpr Separators kSeparators;
} // namespace

ParsingProcess& ParsingProcess::SetCSV(std::string text) {
    // Only the text and the cursor change here; layout, region list and skip budget stay as
    // earlier calls left them.
    storage = std::move(text);
    pointer = 0;
    return *this;
}

ParsingProcess& ParsingProcess::SetMultiTableFlag(bool muliTable) {
    parsingMultiTable = muliTable;
    return *this;
}

ParsingProcess& ParsingProcess::SetRegionsToParse(const std::vector<std::string>& regions) {
    // Engaged even for an empty list, in which case no region ever opens and no data row is kept.
    // Without this call data rows are not filtered by region.
    regionsToParse.emplace();
    for (const auto& name : regions) {
        const size_t first = name.find_first_not_of(CSVConst::CELL_PARAMS_NAME);
        // "Loot" and "##Loot" both become "##Loot", the form that marker.Name() has in AddDataRow.
        regionsToParse->push_back(std::string(CSVConst::RANGE_TAG) +
                                  (first == std::string::npos ? std::string() : name.substr(first)));
    }
    return *this;
}

ParsingProcess& ParsingProcess::SetRegionsToParse(bool allowInsertRanges,
                                                  const std::vector<std::string>& regions) {
    skipInfo.AllowInsertRanges = allowInsertRanges;
    return SetRegionsToParse(regions);
}

ParsingProcess& ParsingProcess::SetSkip(SkipInfo info) {
    skipInfo = std::move(info);
    return *this;
}

ParsingProcess& ParsingProcess::SetCurrentLayout(TableLayout layout) {
    currentLayout = layout;
    layoutParsed = true;
    return *this;
}

bool ParsingProcess::IsHeaderCellAt(std::string_view text, size_t position) {
    // Nine characters leave room for one leading quote before "##Header". The text must also go on
    // past those nine.
    if (position + 9 >= text.size()) {
        return false;
    }
    return StripLeadingQuotes(text.substr(position, 9)).starts_with(CSVConst::AUTO_HEADER_TAG);
}

// A line ends with LF or CR LF. A CR that is not followed by LF also ends the line and consumes only
// itself, so that no character after it is lost.
template <bool Keep> bool ParsingProcess::ReadCell(Cell* out) {
    // CountWidth runs this same scan with Keep false and a null `out`, so the width and the rows
    // agree on where cells end. `pointer` must lie inside the text, as text[p] is read at once.
    const size_t length = Input().size();
    const char* text = Input().data();
    const size_t p = pointer;
    const auto endAfterCR = [&](size_t cr) {
        return (cr + 1 < length && text[cr + 1] == '\n') ? cr + 2 : cr + 1;
    };
    const char c = text[p];
    if (c == '\n' || c == '\r' || c == ',') {
        if constexpr (Keep) {
            out->emplace();
        }
        pointer = c == '\r' ? endAfterCR(p) : p + 1;
        return c != ',';
    }
    if (c == '"') {
        const size_t start = p + 1;
        bool doubled = false;
        // `end` must not be below `start`, because the length is unsigned; hence the max in the
        // last call, for a lone quote that ends the text.
        const auto emit = [&](size_t end) {
            if constexpr (Keep) {
                out->emplace(text + start, end - start);
                if (doubled) {
                    CollapseDoubledQuotes(**out);
                }
            }
        };
        size_t q = start;
        // The search stops one short of the end, so text[q + 1] exists after each hit. In
        // `"a""b",c` the hit at 2 is a pair and q goes to 4; the hit at 5 is followed by a comma,
        // so characters 1 to 4 are kept as a"b and pointer becomes 7.
        while (q + 1 < length) {
            const void* quote = std::memchr(text + q, '"', length - 1 - q);
            if (!quote) {
                break;
            }
            q = static_cast<size_t>(static_cast<const char*>(quote) - text);
            const char next = text[q + 1];
            if (next == '"') {
                doubled = true;
                // Steps over the whole pair, or its second quote would be tested as a closing one.
                q += 2;
            } else if (next == ',') {
                emit(q);
                pointer = q + 2;
                return false;
            } else if (next == '\n') {
                emit(q);
                pointer = q + 2;
                return true;
            } else if (next == '\r') {
                emit(q);
                pointer = endAfterCR(q + 1);
                return true;
            } else {
                // A quote followed by anything else is content.
                ++q;
            }
        }
        // No closing quote before the last character: the last character stands for it.
        emit(std::max(start, length - 1));
        pointer = length;
        return true;
    }
    // A cell that does not begin with a quote is taken as it stands, inner quotes included.
    size_t e = p;
    while (e < length && !kSeparators.table[static_cast<unsigned char>(text[e])]) {
        ++e;
    }
    if constexpr (Keep) {
        out->emplace(text + p, e - p);
    }
    if (e >= length) {
        pointer = length;
        return true;
    }
    if (text[e] == ',') {
        pointer = e + 1;
        return false;
    }
    pointer = text[e] == '\r' ? endAfterCR(e) : e + 1;
    return true;
}

int32_t ParsingProcess::CountWidth() {
    // This is a dry run: the cursor is put back on return and on the width error, so ParseTable
    // reads the same line again as row 1.
    const size_t saved = pointer;
    int32_t count = 0;
    const auto countOne = [&] {
        if (count >= MaxWidth) {
            pointer = saved;
            throw CSVException("The first line of the table holds more than " + std::to_string(MaxWidth) +
                               " cells");
        }
        ++count;
    };
    while (true) {
        countOne();
        const bool eol = ReadCell<false>(nullptr);
        if (eol || pointer >= Input().size()) {
            break;
        }
    }
    // A comma as the very last character stands before one more empty cell that ReadCell never
    // reaches: "a,b," has width 3. ParseTable makes the same test to keep the counts equal.
    if (pointer >= Input().size() && EndsWithComma()) {
        countOne();
    }
    pointer = saved;
    return count;
}

void ParsingProcess::ReadHeaderCell(size_t start) {
    // Searches the raw text, not split cells, so commas and line breaks inside the header cell do
    // not cut it short. The cursor does not move, so the header line still counts as row 1.
    const size_t stop = Input().find(CSVConst::STOP_TAG, start);
    if (stop == std::string_view::npos) {
        throw CSVException("The header cell has no \"!##\" after it");
    }
    const ScriptedCell cell(Input().substr(start, stop - start));
    currentLayout = TableLayout::FromScriptedCell(cell);
    layoutParsed = true;
}

void ParsingProcess::AddRow(std::vector<Cell>&& cells) {
    if (skipInfo.ShouldSkip(cells)) {
        // Each dropped row spends one unit, and ParseTable ends the table once the budget is below
        // 1: with NoEmpty(2) the second dropped row is the last one read. The test keeps the
        // decrement from overflowing.
        if (skipInfo.BreackFactor > std::numeric_limits<int32_t>::min()) {
            --skipInfo.BreackFactor;
        }
        return;
    }
    currentContainer->AddRow(std::move(cells));
}

void ParsingProcess::CloseRegion() {
    if (!currentCustomRegion) {
        return;
    }
    // Both ends are inclusive. A marker met at row count 4 and followed by three kept rows gives 4
    // to 6, or 4 to 7 when the marker row is itself added.
    currentContainer->AddRange(std::move(*currentCustomRegion), currentRegionStart,
                               currentContainer->RowsCount() - 1);
    currentCustomRegion.reset();
}

void ParsingProcess::AddDataRow(std::vector<Cell>&& cells) {
    if (!regionsToParse) {
        AddRow(std::move(cells));
        return;
    }
    // The first cell exists because CountWidth never returns less than 1.
    const Cell& first = cells[0];
    if (first && StripLeadingQuotes(*first).starts_with(CSVConst::RANGE_TAG)) {
        // Parsed before the name is looked up, so a marker with broken syntax throws even if its
        // region is not listed.
        ScriptedCell marker(*first);
        const auto& regions = *regionsToParse;
        if (std::find(regions.begin(), regions.end(), marker.Name()) == regions.end()) {
            return;
        }
        // The open region has to be closed before its marker and start are overwritten.
        CloseRegion();
        currentCustomRegion = std::move(marker);
        currentRegionStart = currentContainer->RowsCount();
        if (skipInfo.AllowInsertRanges) {
            AddRow(std::move(cells));
        }
        return;
    }
    if (currentCustomRegion) {
        AddRow(std::move(cells));
    }
}

void ParsingProcess::PlaceRow(std::vector<Cell>&& cells, int64_t n) {
    // `n` counts the rows of this table from 1. The first matching branch wins, so a row number
    // claimed by two header parts goes to the earlier one, and startRow only decides about rows
    // that no part claimed.
    const TableLayout& l = currentSource.layout;
    if (l.HasGroups() && n == l.groupsRow) {
        currentSource.groups = std::move(cells);
    } else if (l.HasColumns() && n == l.columnRow) {
        currentSource.columns = std::move(cells);
    } else if (l.HasMapping() && n >= l.mappingStartRow && n <= l.mappingEndRow) {
        if (currentSource.mapping.size() >= Internal::TableHeaderValues::MaxMappingRows) {
            throw CSVException("The mapping header has more than " +
                               std::to_string(Internal::TableHeaderValues::MaxMappingRows) + " rows");
        }
        currentSource.mapping.push_back(std::move(cells));
    } else if (l.HasTitle() && n == l.titleRow) {
        currentSource.title.emplace(cells[0].value_or(std::string()));
    } else if (n < l.startRow) {
        return;
    } else {
        AddDataRow(std::move(cells));
    }
}

CSVTable ParsingProcess::ParseTable() {
    const size_t length = Input().size();
    if (pointer >= length) {
        throw CSVException("The text holds no table");
    }
    const size_t start = pointer;
    // When the layout is already settled, a header cell here is not interpreted, but its line
    // still counts as row 1.
    if (!layoutParsed && IsHeaderCellAt(Input(), start)) {
        ReadHeaderCell(start);
    }
    currentSource = Source{};
    currentSource.layout = currentLayout;
    currentSource.width = CountWidth();
    currentCustomRegion.reset();
    currentRegionStart = 0;

    CSVTable table;
    currentContainer = &table;
    // Clears the pointer on exceptions too, since it refers to a local of this call.
    struct Release {
        CSVTable*& container;
        ~Release() { container = nullptr; }
    } release{currentContainer};

    const size_t width = static_cast<size_t>(currentSource.width);
    int64_t number = 0;
    while (true) {
        // Cells begin as none, which keeps missing cells apart from empty ones: at width 3 the
        // line `a,` gives "a", an empty text and none.
        std::vector<Cell> cells(width);
        size_t count = 0;
        ++number;
        const auto room = [&] {
            if (count >= width) {
                throw CSVException("Row " + std::to_string(number) + " of the table holds more than its " +
                                   std::to_string(width) + " cells");
            }
        };
        while (true) {
            // Checked before the read, because ReadCell writes into cells[count].
            room();
            const bool eol = ReadCell<true>(&cells[count]);
            ++count;
            if (eol || pointer >= length) {
                break;
            }
        }
        if (pointer >= length && EndsWithComma()) {
            room();
            cells[count++].emplace();
        }
        PlaceRow(std::move(cells), number);
        if (skipInfo.BreackFactor < 1 || pointer >= length) {
            break;
        }
        // The cursor stays on the header cell found here, so the next ParseTable starts with it.
        if (parsingMultiTable && IsHeaderCellAt(Input(), pointer)) {
            break;
        }
    }
    // The last region has no later marker to close it, and currentContainer must still point at
    // the table.
    CloseRegion();
    table.SetHeaderValues(Internal::TableHeaderValues::Build(
        currentSource.width, currentSource.layout, std::move(currentSource.title), currentSource.columns,
        currentSource.groups, currentSource.mapping));
    return table;
}

std::vector<CSVTable> ParsingProcess::ParseMultiTable() {
    parsingMultiTable = true;
    std::vector<CSVTable> tables;
    // Each ParseTable call consumes at least one line, so the loop ends. Empty text gives an empty
    // list, not the exception of ParseTable.
    while (pointer < Input().size()) {
        tables.push_back(ParseTable());
        // Lets the next table read its own header cell; if none stands at its start, currentLayout
        // is kept.
        layoutParsed = false;
    }
    return tables;
}

} // namespace Common::VorqCsvParser
