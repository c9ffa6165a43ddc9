#pragma once
// An inclusive span of column (or row) indexes.
#include <cstdint>
#include <string>

namespace Common::VorqCsvParser::Internal {

struct Size {
    int32_t start = 0;
    int32_t end = 0;

    Size() = default;
    Size(int32_t start, int32_t end) : start(start), end(end) {}

    [[nodiscard]] int64_t Length() const { return int64_t{end} - start + 1; }
    [[nodiscard]] bool operator==(const Size&) const = default;
    // "(start:end)", e.g. "(2:5)".
    [[nodiscard]] std::string ToString() const;
};

} // namespace Common::VorqCsvParser::Internal
