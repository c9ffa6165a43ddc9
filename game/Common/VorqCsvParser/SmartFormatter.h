#pragma once
// Fills records of registered types from table rows. A field's cell is found by its name path in the
// mapping header, else by its CSVTagAttribute, else by the column named like the field. Fields of the
// cell kinds (and registered enums) read by ParseValue::Object, fields of a type marked with
// CSVParsingMethod by that method, fields of another registered type recursively beneath their name.
// Every failure throws CSVException; no half-filled record is returned.
#include <string>
#include <typeindex>
#include <vector>

#include "Common/VorqCsvParser/CSVParsingMethod.h"
#include "Common/VorqCsvParser/CSVTable.h"
#include "Common/VorqCsvParser/TableRow.h"
#include "engine/reflect/Registry.h"

namespace Common::VorqCsvParser::Internal {

class SmartFormatter {
public:
    using Fields = std::vector<const Engine::Reflect::FieldInfo*>;
    // Field names, the outermost at the front (bottom) and the field being read at the back (top).
    using MappingStack = std::vector<std::string>;

    template <typename T> [[nodiscard]] static std::vector<T> FromCSVParser(const CSVTable& parser) {
        const Engine::Reflect::TypeInfo& type = RequireRecordType(typeid(T));
        const Fields fields = type.AllFields();
        std::vector<T> out;
        out.reserve(static_cast<size_t>(parser.RowsCount()));
        for (const TableRow& row : parser.Rows()) {
            T record{};
            MappingStack path;
            ParseCSVGridObject(row, fields, type, &record, path);
            out.push_back(std::move(record));
        }
        return out;
    }

    template <typename T> [[nodiscard]] static T FromCSVRow(const TableRow& row) {
        const Engine::Reflect::TypeInfo& type = RequireRecordType(typeid(T));
        T record{};
        MappingStack path;
        ParseCSVGridObject(row, type.AllFields(), type, &record, path);
        return record;
    }

    // Fills `record` (an object of `type`) field by field.
    static void ParseCSVGridObject(const TableRow& row, const Fields& fields,
                                   const Engine::Reflect::TypeInfo& type, void* record,
                                   MappingStack& mappingStack);
    static void ParseCSVGridMember(const TableRow& row, const Engine::Reflect::FieldInfo& fieldInfo,
                                   void* record, MappingStack& mappingStack);
    [[nodiscard]] static int32_t GetMemberColumn(const TableRow& row,
                                                 const Engine::Reflect::FieldInfo& fieldInfo,
                                                 const MappingStack& mappingStack);
    static bool TryGetParsingMethod(std::type_index type, const CSVParsingMethod*& parseMethod);

private:
    static const Engine::Reflect::TypeInfo& RequireRecordType(std::type_index type);
};

} // namespace Common::VorqCsvParser::Internal

namespace Common::VorqCsvParser {

template <typename T> std::vector<T> CSVTable::ConvertAll() const {
    return Internal::SmartFormatter::FromCSVParser<T>(*this);
}

} // namespace Common::VorqCsvParser
