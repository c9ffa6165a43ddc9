#pragma once
// A guard for JSON readers: the JSON library copies and writes nested values recursively (and, for
// ordered objects, copies a member's whole value when the next member is added), so a text nested
// deep enough exhausts the stack. Texts are measured before they are parsed.
#include <cstddef>
#include <string_view>

namespace Engine {

// More than any file of the game needs (a scene 256 objects deep is some 520 levels).
inline constexpr size_t kMaxJsonNesting = 1000;

// How deep arrays and objects nest in `text` (brackets inside strings don't count); counting stops at
// `limit` + 1, so an endless run of "[" costs no more than the scan.
[[nodiscard]] size_t JsonNestingDepth(std::string_view text, size_t limit = kMaxJsonNesting);
// True when `text` nests no deeper than `limit`.
[[nodiscard]] inline bool JsonNestsWithin(std::string_view text, size_t limit = kMaxJsonNesting) {
    return JsonNestingDepth(text, limit) <= limit;
}

} // namespace Engine
