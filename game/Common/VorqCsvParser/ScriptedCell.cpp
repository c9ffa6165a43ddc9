/*
 * Parses the name{...} syntax in one pass over the text between the first '{' and the last '}'.
 * Key:value elements go to `current`, which starts as the cell itself and moves to a new block at
 * each '#' element. For `Loot{a:1|#b|c:2}` the cell is named Loot and owns a = 1, while block #b
 * owns c = 2.
 */
#include "Common/VorqCsvParser/ScriptedCell.h"

#include "Common/VorqCsvParser/CSVConst.h"
#include "Common/VorqCsvParser/CSVException.h"

namespace Common::VorqCsvParser {

namespace {
std::string Quote(std::string_view text) {
    return "[" + std::string(text) + "]";
}
} // namespace

ScriptedCell::ScriptedCell(std::string_view text, char elementsSeparator, char valueSeparator) {
    using Internal::CSVConst;
    const size_t open = text.find(CSVConst::CELL_PARAMS_START);
    if (open == std::string_view::npos) {
        name = std::string(text);
        return;
    }
    name = std::string(text.substr(0, open));
    // Taking the last '}' lets a value contain one; text after it is dropped.
    const size_t close = text.rfind(CSVConst::CELL_PARAMS_END);
    if (close == std::string_view::npos || close < open) {
        throw CSVException("Scripted cell " + Quote(text) + ": '{' without a '}' after it");
    }
    const std::string_view part = text.substr(open + 1, close - open - 1);

    ScriptedBlock* current = this;
    size_t begin = 0;
    while (true) {
        const size_t sep = part.find(elementsSeparator, begin);
        const std::string_view element =
            part.substr(begin, sep == std::string_view::npos ? std::string_view::npos : sep - begin);
        // Also reached by `n{}`, by a doubled separator and by a separator right before the
        // closing '}'.
        if (element.empty()) {
            throw CSVException("Scripted cell " + Quote(text) + ": empty element");
        }
        if (element.front() == CSVConst::CELL_PARAMS_NAME) {
            if (!blocks.TryAdd(std::string(element), ScriptedBlock(std::string(element)))) {
                throw CSVException("Scripted cell " + Quote(text) + ": repeated block " + Quote(element));
            }
            // Points into the entries of `blocks`, so it is taken anew after each add. The block
            // keeps the '#' in its name.
            current = &blocks.Entries().back().second;
        } else {
            const size_t colon = element.find(valueSeparator);
            if (colon == std::string_view::npos) {
                throw CSVException("Scripted cell " + Quote(text) + ": element " + Quote(element) +
                                   " has no key:value form");
            }
            // Pieces after the second are dropped: "a:1:2" is a = 1.
            const std::string_view rest = element.substr(colon + 1);
            const std::string_view value = rest.substr(0, rest.find(valueSeparator));
            const std::string_view key = element.substr(0, colon);
            // Keys must be unique only within their own block. An empty value, as in `a:`, is
            // accepted.
            if (!current->parametres.TryAdd(std::string(key), std::string(value))) {
                throw CSVException("Scripted cell " + Quote(text) + ": repeated key " + Quote(key));
            }
        }
        if (sep == std::string_view::npos) {
            break;
        }
        begin = sep + 1;
    }
}

// The pointers lead into this cell's own entries, so they must not outlive it.
std::vector<const ScriptedBlock*> ScriptedCell::GetAllBlocks() const {
    std::vector<const ScriptedBlock*> out;
    out.reserve(blocks.Count());
    for (const auto& e : blocks.Entries()) {
        out.push_back(&e.second);
    }
    return out;
}

} // namespace Common::VorqCsvParser
