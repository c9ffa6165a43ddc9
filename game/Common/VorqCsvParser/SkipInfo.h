#pragma once
// Which data rows a parse keeps, and how many dropped rows it tolerates before the table ends.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "Common/VorqCsvParser/Cell.h"

namespace Common::VorqCsvParser {

struct SkipInfo {
    using Check = std::function<bool(const std::vector<Cell>& row)>;
    static constexpr int32_t NoLimit = std::numeric_limits<int32_t>::max();

    // A region marker row is itself added as a data row.
    bool AllowInsertRanges = true;
    // Dropped rows left before the table ends (the table goes on while this is at least 1).
    int32_t BreackFactor = NoLimit;
    // True drops the row.
    Check SkipCheck;

    SkipInfo() = default;
    SkipInfo(int32_t breackFactor, Check skipCheck, bool insertRanges);

    static SkipInfo DontSkip();
    static SkipInfo NoEmpty(int32_t breackFactor = NoLimit);
    static SkipInfo NoRegions(int32_t breackFactor = NoLimit);
    static SkipInfo NoRegionsOrEmpty(int32_t breackFactor = NoLimit);
    static SkipInfo Custom(Check skipCheckFunk, bool allowRegions);

    // True when the row's first cell is none or empty.
    static bool SimpleCheck(const std::vector<Cell>& row);
    [[nodiscard]] bool ShouldSkip(const std::vector<Cell>& row) const { return SkipCheck && SkipCheck(row); }
};

} // namespace Common::VorqCsvParser
