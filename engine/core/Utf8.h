#pragma once
// UTF-8 checks for text that must survive a JSON file.
#include <string_view>

namespace Engine {

// True for well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogate
// halves, nothing beyond U+10FFFF.
[[nodiscard]] bool IsValidUtf8(std::string_view text);

} // namespace Engine
