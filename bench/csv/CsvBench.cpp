// Table reading throughput over a 10 MB text, and translation look-ups.
//   bench_csv --benchmark_filter=ParseTable   (goal: at least 100 MB/s)
//   bench_csv --benchmark_filter=Translate    (goal: under 50 ns a look-up)
// A peer in the same binary gives a ratio that does not drift with the machine's load:
//   bench_csv --benchmark_filter='ParseTable|LibcsvTable'
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Common/VorqCsvParser/CSVMaster.h"
#include "Localization/Runtime/CSVReader.h"
#include "Localization/Runtime/TranslationManager.h"
#include "engine/core/Log.h"

#ifdef DIGSITE_HAVE_LIBCSV
#include <csv.h>
#endif

namespace {

// About `bytes` of table text: a header cell, column names, then rows with numbers, words, empty cells
// and quoted cells holding commas and quotes. Deterministic.
std::string MakeTable(size_t bytes) {
    // The five commas after the header cell give the first line six cells, as many as there are
    // column names and cells in each row.
    std::string text = "##Header{Columns:2|Start:3}!##,,,,,\nid,name,cost,flag,note,list\n";
    uint32_t seed = 12345;
    const auto next = [&] {
        // The unsigned arithmetic wraps modulo 2^32, and the fixed seed repeats the same sequence
        // of numbers. The low bits of such a generator have very short periods, the lowest just
        // alternating, so the shift drops them before callers take remainders as small as % 2.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    static const char* const words[] = {"shovel", "drill", "gold",     "gem",
                                        "lamp",   "flag",  "dynamite", "piano"};
    // The size is checked between rows, so the text ends with a whole row and passes the wanted
    // size by less than one row.
    for (uint32_t row = 0; text.size() < bytes; ++row) {
        text += std::to_string(row);
        text += ',';
        text += words[next() % 8];
        text += ',';
        text += std::to_string(next() % 1000) + "." + std::to_string(next() % 100);
        text += ',';
        text += (next() % 2) ? "true" : "";
        text += ',';
        if (next() % 3 == 0) {
            // Doubled quotes stand for one quote inside a quoted cell, so this reads as: a
            // "quoted" note, with a comma. A reader that splits at each comma would get the wrong
            // number of cells.
            text += "\"a \"\"quoted\"\" note, with a comma\"";
        } else {
            text += "plain note number " + std::to_string(next() % 100000);
        }
        text += ",\"[1,2,3]\"\n";
    }
    return text;
}

const std::string& TenMegabytes() {
    // Made on the first call and then shared. The benchmarks fetch it before their loops, so
    // generating it is never timed.
    static const std::string text = MakeTable(10 * 1024 * 1024);
    return text;
}

void ParseTable(benchmark::State& state) {
    const std::string& text = TenMegabytes();
    int64_t rows = 0;
    for (auto _ : state) {
        // The table is local to the iteration, so freeing it is timed along with the parsing, as
        // it is for the libcsv peer.
        const auto table = Common::VorqCsvParser::CSVMaster::ParseCSV(text);
        rows = table.RowsCount();
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(ParseTable)->Unit(benchmark::kMillisecond);

#ifdef DIGSITE_HAVE_LIBCSV
// The same text through libcsv into the same shape our reader gives: rows of cell strings.
struct PeerTable {
    // Holds the finished rows, while the field below collects the cells of the row still being
    // read.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
};

void PeerCell(void* cell, size_t length, void* data) {
    // The parser reuses its cell buffer, so the bytes must be copied before the callback returns.
    static_cast<PeerTable*>(data)->row.emplace_back(static_cast<const char*>(cell), length);
}

void PeerRowEnd(int, void* data) {
    auto* table = static_cast<PeerTable*>(data);
    // Moving hands the cells over without copying their strings. A moved-from vector has no
    // guaranteed content, so the clear makes certain that the next row starts empty.
    table->rows.push_back(std::move(table->row));
    table->row.clear();
}

void LibcsvTable(benchmark::State& state) {
    const std::string& text = TenMegabytes();
    size_t rows = 0;
    for (auto _ : state) {
        csv_parser parser;
        if (csv_init(&parser, CSV_APPEND_NULL) != 0) {
            state.SkipWithError("csv_init failed");
            return;
        }
        PeerTable table;
        // csv_parse returns the number of bytes it consumed, and fewer than it was given means it
        // stopped at an error. The clean-up below still runs then, as the parser owns a buffer.
        if (csv_parse(&parser, text.data(), text.size(), PeerCell, PeerRowEnd, &table) != text.size()) {
            state.SkipWithError(csv_strerror(csv_error(&parser)));
        }
        // Delivers a last row that has no line end. This text ends with a newline, so no row is
        // left over, but the call belongs before csv_free.
        csv_fini(&parser, PeerCell, PeerRowEnd, &table);
        csv_free(&parser);
        rows = table.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(LibcsvTable)->Unit(benchmark::kMillisecond);
#endif

void SplitTranslationGrid(benchmark::State& state) {
    const std::string& text = TenMegabytes();
    for (auto _ : state) {
        const auto grid = TarnPlugins::Localization::CSVReader::SplitCsvGrid(text);
        benchmark::DoNotOptimize(grid.Rows());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(SplitTranslationGrid)->Unit(benchmark::kMillisecond);

// One table of 2,000 keys, like the game's "general" table; look-ups cycle through all keys.
void Translate(benchmark::State& state) {
    using TarnPlugins::Localization::TranslationManager;
    Engine::Debug::SetStderrEnabled(false);
    // The tables are static state of the class, so they are cleared before the run and again after
    // it.
    TranslationManager::Reset();
    std::string csv = "KEY,EN,RU\n";
    std::vector<std::string> keys;
    for (int i = 0; i < 2000; ++i) {
        // The running number makes each key unique, while the prefix repeats every 37 keys: i = 40
        // gives "feature3/text40".
        keys.push_back("feature" + std::to_string(i % 37) + "/text" + std::to_string(i));
        csv += keys.back() + ",English text number " + std::to_string(i) + ",Russian " + std::to_string(i) +
               "\n";
    }
    // The same keys go into two tables, so a look-up must also tell the tables apart.
    TranslationManager::AddFile(csv, "other");
    TranslationManager::AddFile(csv, "general");
    constexpr size_t kLookups = 1'000'000;
    std::string translation;
    // The longest text, "English text number 1999", has 24 characters, so the reserved space holds
    // any of them and the same string serves all look-ups.
    translation.reserve(64);
    for (auto _ : state) {
        size_t found = 0;
        size_t k = 0;
        for (size_t i = 0; i < kLookups; ++i) {
            found += TranslationManager::Translate(keys[k], "general", translation) ? 1 : 0;
            // Wraps with a comparison, which avoids a division in the timed loop. A million
            // look-ups are 500 full passes over the 2,000 keys.
            k = k + 1 == keys.size() ? 0 : k + 1;
        }
        benchmark::DoNotOptimize(found);
    }
    // The value counts for one iteration and the library multiplies it by their number. A million
    // look-ups divided by 1e9 is 0.001, so an iteration of 50 ms gives 0.05 / 0.001 = 50, read as
    // nanoseconds.
    state.counters["ns_per_lookup"] =
        benchmark::Counter(static_cast<double>(kLookups) / 1e9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    TranslationManager::Reset();
}
BENCHMARK(Translate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
