/*
 * Fills a registered record from one table row through the reflection data of its type.
 * ParseCSVGridObject walks the fields and pushes each name on the mapping stack;
 * ParseCSVGridMember finds the column, reads the cell and writes the result at the field's
 * address, or goes back into ParseCSVGridObject for a nested record. The stack thus holds the path
 * from the outer record to the current field, and each step has to take off the name that was
 * pushed for it.
 */
#include "Common/VorqCsvParser/SmartFormatter.h"

#include "Common/VorqCsvParser/CSVException.h"
#include "Common/VorqCsvParser/CSVTagAttribute.h"
#include "Common/VorqCsvParser/ParseValue.h"

namespace Common::VorqCsvParser::Internal {

namespace {

using Engine::Reflect::FieldInfo;
using Engine::Reflect::Registry;
using Engine::Reflect::TypeInfo;

// The pointer form of any_cast gives null for any other type, so `value` must hold exactly T. The
// content is moved out, so `value` is spent afterwards.
template <typename T> void Store(void* field, std::any& value) {
    *static_cast<T*>(field) = std::move(*std::any_cast<T>(&value));
}

// Writes a value that ParseValue::Object made for the field's own type.
void StoreValue(std::type_index type, void* field, std::any& value) {
    // Enums are handled before the switch because they are written through their own EnumInfo. A
    // value that unbox cannot turn into a number is stored as 0.
    if (const EnumInfo* info = SupportedTypes::FindEnum(type)) {
        info->store(field, info->unbox(value).value_or(0));
        return;
    }
    // Each case has to name the exact C++ type that ParseValue::Object boxes for that kind; a kind
    // without a case would leave the field unwritten.
    switch (SupportedTypes::GetCSVType(type)) {
    case CSVType::Int:
        return Store<int32_t>(field, value);
    case CSVType::Float:
        return Store<float>(field, value);
    case CSVType::Double:
        return Store<double>(field, value);
    case CSVType::Bool:
        return Store<bool>(field, value);
    case CSVType::String:
        return Store<std::string>(field, value);
    case CSVType::Time:
        return Store<Duration>(field, value);
    case CSVType::ScriptedCell:
        return Store<ScriptedCell>(field, value);
    case CSVType::IntList:
        return Store<std::vector<int32_t>>(field, value);
    case CSVType::FloatList:
        return Store<std::vector<float>>(field, value);
    case CSVType::DoubleList:
        return Store<std::vector<double>>(field, value);
    case CSVType::BoolList:
        return Store<std::vector<bool>>(field, value);
    case CSVType::StringList:
        return Store<std::vector<std::string>>(field, value);
    case CSVType::TimeList:
        return Store<std::vector<Duration>>(field, value);
    case CSVType::ScriptedCellList:
        return Store<std::vector<ScriptedCell>>(field, value);
    case CSVType::IntWeightList:
        return Store<WeightList<int32_t>>(field, value);
    case CSVType::FloatWeightList:
        return Store<WeightList<float>>(field, value);
    case CSVType::DoubleWeightList:
        return Store<WeightList<double>>(field, value);
    case CSVType::BoolWeightList:
        return Store<WeightList<bool>>(field, value);
    case CSVType::StringWeightList:
        return Store<WeightList<std::string>>(field, value);
    case CSVType::TimeWeightList:
        return Store<WeightList<Duration>>(field, value);
    case CSVType::ScriptedCellWeightList:
        return Store<WeightList<ScriptedCell>>(field, value);
    }
}

std::string NameOf(std::type_index type) {
    // The registry key is preferred, and the fallback gives error texts a name for unregistered
    // types too.
    if (const TypeInfo* info = Registry::Instance().Find(type)) {
        return info->key;
    }
    return SupportedTypes::TypeName(type);
}

const TypeInfo* RecordType(std::type_index type) {
    const TypeInfo* info = Registry::Instance().Find(type);
    // Components and types without fields do not count as records, so callers get null for them
    // just as for unregistered types.
    return info && !info->isComponent && !info->AllFields().empty() ? info : nullptr;
}

void Pop(SmartFormatter::MappingStack& stack) {
    // The outermost record has no parent field, so its closing Pop can meet an empty stack.
    if (!stack.empty()) {
        stack.pop_back();
    }
}

} // namespace

const TypeInfo& SmartFormatter::RequireRecordType(std::type_index type) {
    const TypeInfo* info = RecordType(type);
    if (!info) {
        throw CSVException("Type " + NameOf(type) +
                           " can't be mapped from CSV: it is not a registered record");
    }
    return *info;
}

void SmartFormatter::ParseCSVGridObject(const TableRow& row, const Fields& fields, const TypeInfo&,
                                        void* record, MappingStack& mappingStack) {
    // For a field `pos` with members x and y the stack goes [pos], [pos, x], [pos], [pos, y],
    // [pos], and the closing Pop of the nested call empties it. Each ParseCSVGridMember call that
    // returns has removed the name pushed here.
    for (const FieldInfo* field : fields) {
        mappingStack.push_back(field->name);
        ParseCSVGridMember(row, *field, record, mappingStack);
    }
    // The name under which a parent field called this step.
    Pop(mappingStack);
}

void SmartFormatter::ParseCSVGridMember(const TableRow& row, const FieldInfo& fieldInfo, void* record,
                                        MappingStack& mappingStack) {
    void* field = fieldInfo.address(record);
    // The order of the three attempts decides: a supported type is read by the value rules, then a
    // CSVParsingMethod marker is used, and only a type with neither is opened up as a nested
    // record.
    if (SupportedTypes::IsTypeSupported(fieldInfo.type)) {
        // The column is looked up before Pop because the lookup needs the full path, this field's
        // name included.
        const int32_t column = GetMemberColumn(row, fieldInfo, mappingStack);
        Pop(mappingStack);
        std::any value = ParseValue::Object(row[column], fieldInfo.type);
        StoreValue(fieldInfo.type, field, value);
        return;
    }
    const CSVParsingMethod* method = nullptr;
    if (TryGetParsingMethod(fieldInfo.type, method)) {
        const int32_t column = GetMemberColumn(row, fieldInfo, mappingStack);
        Pop(mappingStack);
        method->parse(field, row[column]);
        return;
    }
    if (const TypeInfo* nested = RecordType(fieldInfo.type)) {
        // The address of the field serves as the record of the inner call, so nested members are
        // written in place. The inner call also pops this field's name.
        ParseCSVGridObject(row, nested->AllFields(), *nested, field, mappingStack);
        return;
    }
    std::string text;
    // The cell text only enriches the message. If no column is found either, that exception is
    // swallowed so the error about the unsupported type is the one reported, with an empty text.
    try {
        text = row[GetMemberColumn(row, fieldInfo, mappingStack)].value_or(std::string());
    } catch (const CSVException&) {
    }
    throw CSVException("Cant parse " + NameOf(fieldInfo.type) + " for value " + text +
                       ". It must be supported type, or have CSVParsingMethod");
}

int32_t SmartFormatter::GetMemberColumn(const TableRow& row, const FieldInfo& fieldInfo,
                                        const MappingStack& mappingStack) {
    // The mapping header has priority, then the field's tag, then its plain name. Column 0 is a
    // valid answer, so only a negative index means that the path is not mapped.
    const int32_t mapped = row.Header().GetColumnIndexByMappingStack(mappingStack);
    if (mapped >= 0) {
        return mapped;
    }
    if (const auto* tag = fieldInfo.GetMarker<CSVTagAttribute>()) {
        return row.Header().GetColumnIndex(*tag);
    }
    return row.GetColumnIndex(fieldInfo.name);
}

bool SmartFormatter::TryGetParsingMethod(std::type_index type, const CSVParsingMethod*& parseMethod) {
    const TypeInfo* info = Registry::Instance().Find(type);
    // Written in both cases, so a caller that gets false holds null and not an old pointer.
    parseMethod = info ? info->GetMarker<CSVParsingMethod>() : nullptr;
    return parseMethod != nullptr;
}

} // namespace Common::VorqCsvParser::Internal
