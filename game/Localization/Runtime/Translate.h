#pragma once
// One translation table (one tag): rows by key in the order keys were first stored, and the column
// of the current language. The first stored row is the header (codes from column 1 on).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Localization/Runtime/LanguageISO.h"
#include "Localization/Runtime/TextGrid.h"

namespace TarnPlugins::Localization {

class Translate {
public:
    Translate(const TextGrid& grid, SystemLanguage language);

    // Merges a grid: a known key's row is replaced in place, a new key goes to the end; the language
    // column stays as it was.
    void Add(const TextGrid& grid);
    void UpdateLanguageIndex(SystemLanguage language);
    // The first header column whose code stands for `language`; -1 when none does.
    [[nodiscard]] int32_t FindLanguageIndex(SystemLanguage language) const;
    [[nodiscard]] int32_t LanguageIndex() const { return languageIndex; }

    [[nodiscard]] std::vector<std::string> Keys() const;
    [[nodiscard]] size_t KeysCount() const { return m_Rows.size(); }
    [[nodiscard]] bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

    // The key's text in the current language; the key itself when the key or the column is missing.
    [[nodiscard]] std::string operator[](std::string_view key) const;
    // The key's text in `language` (column clamped into the row: column 0 is the key itself).
    [[nodiscard]] std::string Get(SystemLanguage language, std::string_view key) const;
    // The text and true; the key and false when the key or the column is missing.
    bool TryGetValue(std::string_view key, std::string& value) const;
    // By position in key order; "Index [i] error" and false outside the keys.
    bool TryGetValue(int32_t index, std::string& value) const;

private:
    struct Row {
        std::string key;
        uint64_t hash = 0;
        std::vector<GridCell> cells;
        size_t width = 0;
        // The cell at `column`, or null when the column is not an index of the row.
        [[nodiscard]] const GridCell* Cell(int64_t column) const;
    };
    // Open addressing over m_Rows: look-ups run for every text on screen, so one hash and usually one
    // key comparison each.
    class KeyIndex {
    public:
        [[nodiscard]] int64_t Find(const std::vector<Row>& rows, std::string_view key, uint64_t hash) const;
        void Insert(const std::vector<Row>& rows, size_t row);

    private:
        void Grow(const std::vector<Row>& rows);
        // Row index + 1; 0 is an empty slot. The size is a power of two, at most half full.
        std::vector<uint32_t> m_Slots;
    };

    void Read(const TextGrid& grid);
    [[nodiscard]] const Row* Find(std::string_view key) const;

    std::vector<Row> m_Rows;
    // Key to row, in the order keys were first stored.
    KeyIndex _allText;
    int32_t languageIndex = -1;
    SystemLanguage m_Language = SystemLanguage::English;
};

// The table class under a name that does not collide with TranslationManager::Translate.
using TranslateTable = Translate;

} // namespace TarnPlugins::Localization
