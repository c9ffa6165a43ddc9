#pragma once
// UTF-8 checks for text that must survive a JSON file.
#include <cstddef>
#include <string_view>

namespace Engine {

// True for well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogate
// halves, nothing beyond U+10FFFF.
[[nodiscard]] bool IsValidUtf8(std::string_view text);
// The length of the well-formed UTF-8 sequence that starts at `at` (1 for ASCII), 0 when the bytes there
// start none. `at` is inside `text`.
[[nodiscard]] size_t Utf8SequenceLength(std::string_view text, size_t at);

} // namespace Engine
