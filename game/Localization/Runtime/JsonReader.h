#pragma once
// Translation tables as JSON: an array of objects, each mapping every code name ("KEY", "EN", ...)
// to a text or null; one grid column per code in code order, one row per object.
#include <string>
#include <string_view>

#include "Localization/Runtime/TextGrid.h"

namespace TarnPlugins::Localization {

class JsonReader {
public:
    // Throws TranslationParseException for malformed JSON, a non-object row, a missing code or a
    // value that is not a text.
    [[nodiscard]] static TextGrid GetTable(std::string_view jsonText);
    // The inverse: one object per row, column k under the name of code k (past the codes, under k).
    [[nodiscard]] static std::string CreateJson(const TextGrid& locTable);
};

} // namespace TarnPlugins::Localization
