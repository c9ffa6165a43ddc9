// The scripted-cell syntax and the value rules over arbitrary text: values or CSVException, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/VorqCsvParser/CSVException.h"
#include "Common/VorqCsvParser/ParseValue.h"
#include "Common/VorqCsvParser/TableLayout.h"

using namespace Common::VorqCsvParser;
using Internal::ParseValue;

namespace {
// Swallows CSVException only; another exception type escapes the fuzzer's entry point and ends the
// process as a finding.
template <typename F> void Guarded(F&& f) {
    try {
        f();
    } catch (const CSVException&) {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Guarded([&] {
        const ScriptedCell cell(text);
        size_t count = cell.ParametresCount();
        for (const ScriptedBlock* block : cell.GetAllBlocks()) {
            count += block->ParametresCount();
            for (const auto& key : block->Keys()) {
                (void)block->GetValue<float>(key, 0.0f);
                (void)block->GetValue<std::vector<int32_t>>(key, {});
            }
        }
        // The bound rests on a parameter taking at least one character, so the cell's own count
        // plus the counts of its blocks cannot exceed the text length: 6 parameters out of a
        // 5-character text abort.
        if (count > text.size()) {
            std::abort();
        }
        (void)TableLayout::FromScriptedCell(cell);
    });
    // Each of these five calls has its own guard, so a refusal by one does not skip those after
    // it. The calls below them run unguarded: there even a CSVException is a failure.
    Guarded([&] { (void)ParseValue::Time(text); });
    Guarded([&] { (void)ParseValue::TimeList(text); });
    Guarded([&] { (void)ParseValue::ScriptedCellList(text); });
    Guarded([&] { (void)ParseValue::ScriptedCellWeightList(text); });
    Guarded([&] { (void)ParseValue::TimeWeightList(text); });
    (void)ParseValue::Int(text);
    (void)ParseValue::Float(text);
    (void)ParseValue::Double(text);
    (void)ParseValue::Bool(text);
    (void)ParseValue::IntList(text);
    (void)ParseValue::DoubleList(text);
    (void)ParseValue::StringList(text);
    (void)ParseValue::FloatWeightList(text);
    (void)ParseValue::StringWeightList(text);
    return 0;
}
