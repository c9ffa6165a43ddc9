/*
 * Measures bracket nesting in one pass over the text, without recursion, so the check itself can't
 * run out of stack on the very texts it has to stop.
 */
#include "engine/core/JsonDepth.h"

#include <algorithm>

namespace Engine {

size_t JsonNestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so the quote in \" doesn't end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) {
                return deepest;
            }
            break;
        case ']':
        case '}':
            // A closer without an opener is ignored; the unsigned depth would otherwise wrap to a
            // huge value.
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return deepest;
}

} // namespace Engine
