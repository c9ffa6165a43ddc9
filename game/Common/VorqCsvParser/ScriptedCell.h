#pragma once
// The cell mini-syntax name{key:value|#block|key:value}: a name, its own parameters, and named blocks
// of parameters. Used by title cells, region markers and the "##Header" cell.
#include <string>
#include <string_view>
#include <vector>

#include "Common/VorqCsvParser/ScriptedBlock.h"

namespace Common::VorqCsvParser {

class ScriptedCell : public ScriptedBlock {
public:
    ScriptedCell() = default;
    // Throws CSVException when the text breaks the syntax.
    explicit ScriptedCell(std::string_view text, char elementsSeparator = '|', char valueSeparator = ':');

    [[nodiscard]] size_t BlocksCount() const { return blocks.Count(); }
    [[nodiscard]] bool HasBlocks() const { return BlocksCount() > 0; }
    [[nodiscard]] bool HasOwnValues() const { return ParametresCount() > 0; }
    [[nodiscard]] std::vector<std::string> BlockKeys() const { return blocks.Keys(); }
    // Null when there is no such block.
    [[nodiscard]] const ScriptedBlock* GetBlock(std::string_view blockName) const {
        return blocks.Find(blockName);
    }
    [[nodiscard]] std::vector<const ScriptedBlock*> GetAllBlocks() const;

    Internal::OrderedMap<ScriptedBlock> blocks;
};

} // namespace Common::VorqCsvParser
