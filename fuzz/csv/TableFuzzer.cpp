// The table reader over arbitrary text: it returns tables whose rows are exactly as wide as the table,
// or throws its own CSVException; and a table written back canonically reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/VorqCsvParser/CSVMaster.h"
#include "engine/core/Log.h"

using namespace Common::VorqCsvParser;

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckShape(const CSVTable& table) {
    // The width must be at least 1 even for a table without rows.
    Check(table.Width() >= 1 && table.Width() <= ParsingProcess::MaxWidth);
    for (const auto& row : table.Rows()) {
        Check(static_cast<int32_t>(row.Values().size()) == table.Width());
    }
    for (const auto& range : table.Ranges()) {
        // End is inclusive, and End equal to Start - 1 marks an empty range. With no rows, Start 0
        // and End -1 pass all three tests; with 4 rows, End 4 fails.
        Check(range.Start >= 0 && range.End >= range.Start - 1 && range.End < table.RowsCount());
    }
}

// Every cell quoted, quotes doubled, LF after every line; none is written as the empty text.
std::string Write(const CSVTable& table) {
    std::string out;
    for (const auto& row : table.Rows()) {
        for (size_t i = 0; i < row.Values().size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            out += '"';
            for (char c : row.Values()[i].value_or(std::string())) {
                out += c;
                // The quote itself is already written, so this adds its twin: the cell a"b becomes
                // "a""b". Commas and line breaks need no such care inside the quotes.
                if (c == '"') {
                    out += '"';
                }
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

template <typename F> void Guarded(F&& f) {
    try {
        f();
    } catch (const CSVException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initialiser runs once per process, so the log is silenced on the first input only.
    static const bool quiet = [] {
        Engine::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    Guarded([&] {
        const CSVTable table = CSVMaster::ParseCSV(text, TableLayout::Empty());
        CheckShape(table);
        // A table without rows is written as empty text, which carries no width to compare, so the
        // round trip needs at least one row.
        if (table.RowsCount() > 0) {
            const CSVTable again = CSVMaster::ParseCSV(Write(table), TableLayout::Empty());
            Check(again.RowsCount() == table.RowsCount() && again.Width() == table.Width());
            for (int32_t r = 0; r < table.RowsCount(); ++r) {
                for (int32_t c = 0; c < table.Width(); ++c) {
                    // Write turns an absent cell into an empty quoted one, so both sides map
                    // absent to empty before they are compared.
                    Check(again.GetValue(c, r).value_or("") == table.GetValue(c, r).value_or(""));
                }
            }
        }
    });
    Guarded([&] { CheckShape(CSVMaster::ParseCSV(text)); });
    Guarded([&] {
        for (const auto& t : CSVMaster::ParseMultiCSV(text)) {
            CheckShape(t);
        }
    });
    Guarded([&] {
        CheckShape(
            CSVMaster::ParseCSV(text, TableLayout::WithColumnGroupsAndMapping(2), SkipInfo::NoEmpty(3)));
    });
    Guarded([&] {
        // The parity of the input size picks the first region argument, so the corpus reaches both
        // settings without spending an input byte on the choice.
        const CSVTable t = CSVMaster::Parsing()
                               .SetCSV(text)
                               .SetRegionsToParse(size % 2 == 0, {"A", "#B"})
                               .SetMultiTableFlag(true)
                               .ParseTable();
        CheckShape(t);
        // Materialises the rows of each range, which puts the bounds checked in CheckShape to use.
        for (const auto& range : t.Ranges()) {
            (void)range.GetRows();
        }
    });
    Guarded([&] {
        const CSVTable t = CSVMaster::ParseCSV(text, TableLayout::WithColumnNames());
        // Arbitrary text need not have these columns or numbers in them, hence the defaults.
        for (const auto& row : t.Rows()) {
            (void)row.GetValue<float>("cost", 0.0f);
            (void)row.GetValue<int32_t>("id", 0);
        }
    });
    Guarded([&] { (void)CSVMaster::ParseLocalization(text, "KEY", "EN", true); });
    return 0;
}
