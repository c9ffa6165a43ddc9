/*
 * Builds the ready-made row policies for a parse, each joining a row check, a budget of dropped
 * rows and the choice to insert region marker rows.
 */
#include "Common/VorqCsvParser/SkipInfo.h"

#include <utility>

namespace Common::VorqCsvParser {

SkipInfo::SkipInfo(int32_t breackFactor, Check skipCheck, bool insertRanges)
    : AllowInsertRanges(insertRanges), BreackFactor(breackFactor), SkipCheck(std::move(skipCheck)) {}

SkipInfo SkipInfo::DontSkip() {
    // With a null check ShouldSkip is false for every row, so the budget is never spent.
    return {NoLimit, nullptr, true};
}
SkipInfo SkipInfo::NoEmpty(int32_t breackFactor) {
    return {breackFactor, &SimpleCheck, true};
}
SkipInfo SkipInfo::NoRegions(int32_t breackFactor) {
    return {breackFactor, nullptr, false};
}
SkipInfo SkipInfo::NoRegionsOrEmpty(int32_t breackFactor) {
    return {breackFactor, &SimpleCheck, false};
}
SkipInfo SkipInfo::Custom(Check skipCheckFunk, bool allowRegions) {
    return {NoLimit, std::move(skipCheckFunk), allowRegions};
}

bool SkipInfo::SimpleCheck(const std::vector<Cell>& row) {
    // The order matters: row[0] may be read only once the row is known to hold a cell.
    return row.empty() || !row[0] || row[0]->empty();
}

} // namespace Common::VorqCsvParser
