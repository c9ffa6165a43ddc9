// Inputs found by fuzzing the readers: each must parse or fail with the reader's own error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Common/VorqCsvParser/CSVMaster.h"
#include "Common/VorqCsvParser/ParseValue.h"

namespace {

using namespace Common::VorqCsvParser;

// A folder that doesn't exist gives an empty list, and the test then passes without reading
// anything.
std::vector<std::filesystem::path> Inputs() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder(DIGSITE_CSV_REGRESSIONS);
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes runs visit the inputs alike.
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode keeps line endings and control bytes exactly as stored.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every reader of the table library over one input; only CSVException may escape.
void ReadAllWays(const std::string& text) {
    // Each reader gets its own guard, so a refusal by one doesn't skip the rest. Other exception
    // types pass through and reach the EXPECT_NO_THROW in the test.
    const auto guarded = [](auto&& f) {
        try {
            f();
        } catch (const CSVException&) {
        }
    };
    guarded([&] { (void)CSVMaster::ParseCSV(text); });
    guarded([&] { (void)CSVMaster::ParseMultiCSV(text); });
    guarded([&] {
        (void)CSVMaster::ParseCSV(text, TableLayout::WithColumnGroupsAndMapping(2), SkipInfo::NoEmpty(3));
    });
    guarded([&] {
        (void)CSVMaster::Parsing().SetCSV(text).SetRegionsToParse(true, {"A", "B"}).ParseTable();
    });
    guarded([&] { (void)CSVMaster::ParseLocalization(text, "KEY", "EN", true); });
    guarded([&] { (void)ScriptedCell(text); });
    guarded([&] { (void)Internal::ParseValue::Time(text); });
    // This is the last guarded call. The Double and IntWeightList calls after it stand outside a
    // guard, so even a CSVException from them fails the test: unreadable text has to give a value
    // there.
    guarded([&] { (void)Internal::ParseValue::ScriptedCellWeightList(text); });
    (void)Internal::ParseValue::Double(text);
    (void)Internal::ParseValue::IntWeightList(text);
}

TEST(FuzzRegressions, EveryStoredInputIsHandled) {
    const auto inputs = Inputs();
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.filename().string());
        EXPECT_NO_THROW(ReadAllWays(Read(path)));
    }
}

} // namespace
