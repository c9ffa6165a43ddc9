#pragma once
// The checks a TrueType file must pass before the glyph-metric reader looks at it: that reader trusts
// every offset and count in the file, so a damaged or hostile font would make it read past the bytes.
#include <string>
#include <string_view>

namespace Engine::UI {

// Empty when every table the metric reader uses lies inside `bytes` and agrees with the others (the
// table directory, "head", "hhea", "maxp", "hmtx", "loca" with "glyf", the Unicode subtables of
// "cmap"); otherwise what is wrong, for a log line. Font collections and CFF outlines are refused.
[[nodiscard]] std::string CheckFontTables(std::string_view bytes);

} // namespace Engine::UI
