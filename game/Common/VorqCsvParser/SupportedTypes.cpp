/*
 * Decides which C++ types a cell can be read into, using two tables: a fixed map of cell kinds and
 * a growing one of registered enumerations. The first is read without a lock because nothing
 * changes it once it is built; the second is filled by AddEnum and read by FindEnum, both under
 * its mutex. Enum entries are neither replaced nor erased, so a pointer from FindEnum stays good
 * after the lock is released. Until an enumeration is registered, its type counts as unsupported.
 */
#include "Common/VorqCsvParser/SupportedTypes.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "Common/VorqCsvParser/CSVException.h"
#include "Common/VorqCsvParser/ScriptedCell.h"
#include "engine/core/Demangle.h"

namespace Common::VorqCsvParser::Internal {

namespace {

struct Kind {
    CSVType kind;
    const char* name;
};

const std::unordered_map<std::type_index, Kind>& Kinds() {
    static const std::unordered_map<std::type_index, Kind> kinds = {
        {typeid(int32_t), {CSVType::Int, "Int"}},
        {typeid(float), {CSVType::Float, "Float"}},
        {typeid(double), {CSVType::Double, "Double"}},
        {typeid(bool), {CSVType::Bool, "Bool"}},
        {typeid(std::string), {CSVType::String, "String"}},
        {typeid(Duration), {CSVType::Time, "Time"}},
        {typeid(ScriptedCell), {CSVType::ScriptedCell, "ScriptedCell"}},
        {typeid(std::vector<int32_t>), {CSVType::IntList, "IntList"}},
        {typeid(std::vector<float>), {CSVType::FloatList, "FloatList"}},
        {typeid(std::vector<double>), {CSVType::DoubleList, "DoubleList"}},
        {typeid(std::vector<bool>), {CSVType::BoolList, "BoolList"}},
        {typeid(std::vector<std::string>), {CSVType::StringList, "StringList"}},
        {typeid(std::vector<Duration>), {CSVType::TimeList, "TimeList"}},
        {typeid(std::vector<ScriptedCell>), {CSVType::ScriptedCellList, "ScriptedCellList"}},
        {typeid(WeightList<int32_t>), {CSVType::IntWeightList, "IntWeightList"}},
        {typeid(WeightList<float>), {CSVType::FloatWeightList, "FloatWeightList"}},
        {typeid(WeightList<double>), {CSVType::DoubleWeightList, "DoubleWeightList"}},
        {typeid(WeightList<bool>), {CSVType::BoolWeightList, "BoolWeightList"}},
        {typeid(WeightList<std::string>), {CSVType::StringWeightList, "StringWeightList"}},
        {typeid(WeightList<Duration>), {CSVType::TimeWeightList, "TimeWeightList"}},
        {typeid(WeightList<ScriptedCell>), {CSVType::ScriptedCellWeightList, "ScriptedCellWeightList"}},
    };
    return kinds;
}

struct EnumTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
};
// As a local static, the table is built on the first call, so an enum can be registered from a
// static initializer of another source file, whichever file is initialized first.
EnumTable& Enums() {
    static EnumTable table;
    return table;
}

} // namespace

// Scans in registration order: a name listed twice gives its first value, while two names for one
// value can both be read.
std::optional<int64_t> EnumInfo::Find(std::string_view text) const {
    for (const auto& [name, value] : members) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

bool SupportedTypes::IsTypeSupported(std::type_index type) {
    // The fixed map is asked first, so the enum mutex is taken only for types it does not hold.
    return Kinds().count(type) > 0 || FindEnum(type) != nullptr;
}

CSVType SupportedTypes::GetCSVType(std::type_index type) {
    CSVType kind;
    if (!TryGetCSVType(type, kind)) {
        throw CSVException("Type " + TypeName(type) + " has no cell kind");
    }
    return kind;
}

// On false `kind` is left as it was, so callers must check the result before they read it.
// GetCSVType relies on this order.
bool SupportedTypes::TryGetCSVType(std::type_index type, CSVType& kind) {
    const auto it = Kinds().find(type);
    if (it == Kinds().end()) {
        return false;
    }
    kind = it->second.kind;
    return true;
}

void SupportedTypes::AddEnum(std::type_index type, EnumInfo info) {
    auto& table = Enums();
    std::lock_guard lock(table.mutex);
    // The first registration stays: lookups may hold on to it.
    table.enums.try_emplace(type, std::make_unique<EnumInfo>(std::move(info)));
}

const EnumInfo* SupportedTypes::FindEnum(std::type_index type) {
    auto& table = Enums();
    std::lock_guard lock(table.mutex);
    const auto it = table.enums.find(type);
    return it == table.enums.end() ? nullptr : it->second.get();
}

std::string SupportedTypes::TypeName(std::type_index type) {
    if (const auto it = Kinds().find(type); it != Kinds().end()) {
        return it->second.name;
    }
    // The name is read after FindEnum has released the mutex, which works only because entries
    // stay unchanged once added.
    if (const EnumInfo* info = FindEnum(type)) {
        return info->name;
    }
    return Engine::Demangle(type);
}

} // namespace Common::VorqCsvParser::Internal
