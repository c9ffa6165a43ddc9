#pragma once
// The closed set of value kinds a cell reads as, and the C++ types they yield.
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Common::VorqCsvParser {

class ScriptedCell;

// Days, hours, minutes and seconds: whole seconds.
using Duration = std::chrono::seconds;
// A value with a float weight, as the weight lists yield it.
template <typename T> using WeightList = std::vector<std::pair<T, float>>;

namespace Internal {

enum class CSVType : int32_t {
    Int = 0,
    Float = 1,
    Double = 2,
    Bool = 3,
    String = 4,
    Time = 5,
    ScriptedCell = 6,
    IntList = 7,
    FloatList = 8,
    DoubleList = 9,
    BoolList = 10,
    StringList = 11,
    TimeList = 12,
    ScriptedCellList = 13,
    IntWeightList = 14,
    FloatWeightList = 15,
    DoubleWeightList = 16,
    BoolWeightList = 17,
    StringWeightList = 18,
    TimeWeightList = 19,
    ScriptedCellWeightList = 20,
};

} // namespace Internal
} // namespace Common::VorqCsvParser
