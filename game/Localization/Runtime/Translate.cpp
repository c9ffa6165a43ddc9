/*
 * Keeps the rows in one vector and, beside it, a hash index of their positions; a replaced row
 * keeps its place, so the index stays valid. Read() feeds both from a grid, and each look-up of a
 * text goes through the private Find() and then takes a cell of the row by language column. That
 * column is worked out from the first stored row, so the constructor reads the grid before it
 * looks for the language.
 */
#include "Localization/Runtime/Translate.h"

#include <algorithm>
#include <cstring>

#include "Localization/Runtime/LanguageConvertor.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace TarnPlugins::Localization {

namespace {
std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}
// A quick 64-bit hash of a text, eight bytes at a time.
uint64_t HashText(std::string_view s) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ (s.size() * 0xFF51AFD7ED558CCDull);
    const char* p = s.data();
    size_t n = s.size();
    while (n >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        p += 8;
        n -= 8;
    }
    // The last 0 to 7 bytes are padded with zeros. The size mixed into the start value tells apart
    // texts that pad to the same word, such as "a" and "a" followed by a zero byte.
    uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    h = (h ^ tail) * 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

} // namespace

int64_t Translate::KeyIndex::Find(const std::vector<Row>& rows, std::string_view key, uint64_t hash) const {
    if (m_Slots.empty()) {
        return -1;
    }
    const size_t mask = m_Slots.size() - 1;
    // The loop needs no bound: at least half of the slots are empty, so the probe meets a 0 and
    // ends there.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint32_t slot = m_Slots[i];
        if (slot == 0) {
            return -1;
        }
        const Row& row = rows[slot - 1];
        if (row.hash == hash && row.key == key) {
            return slot - 1;
        }
    }
}

// The row must already be in `rows`. When the slots run short, Grow() places every row, the new
// one included, so nothing is left to do here. The ninth row does this: 9 * 2 = 18 is more than 16
// slots, and the table goes to 32.
void Translate::KeyIndex::Insert(const std::vector<Row>& rows, size_t row) {
    if ((rows.size()) * 2 > m_Slots.size()) {
        Grow(rows);
        return;
    }
    const size_t mask = m_Slots.size() - 1;
    size_t i = rows[row].hash & mask;
    while (m_Slots[i] != 0) {
        i = (i + 1) & mask;
    }
    m_Slots[i] = static_cast<uint32_t>(row + 1);
}

void Translate::KeyIndex::Grow(const std::vector<Row>& rows) {
    size_t size = 16;
    while (size < rows.size() * 2) {
        size *= 2;
    }
    m_Slots.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t r = 0; r < rows.size(); ++r) {
        size_t i = rows[r].hash & mask;
        while (m_Slots[i] != 0) {
            i = (i + 1) & mask;
        }
        m_Slots[i] = static_cast<uint32_t>(r + 1);
    }
}

// Callers rely on the difference between null and an absent cell. With width 5 and 3 stored cells,
// column 4 gives the absent cell (an empty text), while column 5 or -1 gives null (the key is
// returned instead).
const GridCell* Translate::Row::Cell(int64_t column) const {
    static const GridCell absent;
    if (column < 0 || static_cast<size_t>(column) >= width) {
        return nullptr;
    }
    return static_cast<size_t>(column) < cells.size() ? &cells[static_cast<size_t>(column)] : &absent;
}

Translate::Translate(const TextGrid& grid, SystemLanguage language) : m_Language(language) {
    Read(grid);
    languageIndex = FindLanguageIndex(language);
}

void Translate::Add(const TextGrid& grid) {
    Read(grid);
}

void Translate::Read(const TextGrid& grid) {
    for (size_t y = 0; y < grid.Rows(); ++y) {
        const GridCell& key = grid.At(0, y);
        if (!key || key->empty()) {
            continue;
        }
        Row row{*key, HashText(*key), grid.Row(y), grid.Columns()};
        if (const int64_t found = _allText.Find(m_Rows, *key, row.hash); found >= 0) {
            m_Rows[static_cast<size_t>(found)] = std::move(row);
        } else {
            m_Rows.push_back(std::move(row));
            _allText.Insert(m_Rows, m_Rows.size() - 1);
        }
    }
}

void Translate::UpdateLanguageIndex(SystemLanguage language) {
    m_Language = language;
    languageIndex = FindLanguageIndex(language);
}

int32_t Translate::FindLanguageIndex(SystemLanguage language) const {
    if (m_Rows.empty()) {
        return -1;
    }
    const Row& header = m_Rows.front();
    for (size_t column = 1; column < header.width; ++column) {
        const GridCell* cell = header.Cell(static_cast<int64_t>(column));
        if (!cell || !*cell || (*cell)->empty()) {
            Engine::Debug::LogWarning(Engine::Format("Language at {0} is empty!", column));
            // A column without a usable code is skipped, not the end of the search, so the
            // languages after it are still found.
            continue;
        }
        const auto code = ParseLanguageISO(AsciiUpper(**cell));
        if (!code) {
            Engine::Debug::LogError(
                Engine::Format("Can't parse language {0} at {1} to LanguageISO!", **cell, column));
            continue;
        }
        if (LanguageConvertor::GetLanguage(*code) == language) {
            return static_cast<int32_t>(column);
        }
    }
    return -1;
}

std::vector<std::string> Translate::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_Rows.size());
    for (const auto& r : m_Rows) {
        keys.push_back(r.key);
    }
    return keys;
}

const Translate::Row* Translate::Find(std::string_view key) const {
    const int64_t found = _allText.Find(m_Rows, key, HashText(key));
    return found < 0 ? nullptr : &m_Rows[static_cast<size_t>(found)];
}

std::string Translate::operator[](std::string_view key) const {
    const Row* row = Find(key);
    const GridCell* cell = row ? row->Cell(languageIndex) : nullptr;
    return cell ? cell->value_or(std::string()) : std::string(key);
}

std::string Translate::Get(SystemLanguage language, std::string_view key) const {
    const Row* row = Find(key);
    if (!row) {
        return std::string(key);
    }
    const int64_t column = language == m_Language ? languageIndex : FindLanguageIndex(language);
    // A language without a column gives -1, which becomes 0, so the key's own cell is returned.
    // Each row has the width of the grid it came from: column 6 in a row of width 4 reads column
    // 3.
    const int64_t clamped =
        std::clamp<int64_t>(column, 0, std::max<int64_t>(0, static_cast<int64_t>(row->width) - 1));
    const GridCell* cell = row->Cell(clamped);
    return cell ? cell->value_or(std::string()) : std::string(key);
}

bool Translate::TryGetValue(std::string_view key, std::string& value) const {
    const Row* row = Find(key);
    const GridCell* cell = row ? row->Cell(languageIndex) : nullptr;
    if (!cell) {
        value.assign(key);
        return false;
    }
    // An absent cell still counts as found: the text is empty and the result true.
    if (*cell) {
        value.assign(**cell);
    } else {
        value.clear();
    }
    return true;
}

// Position 0 is the first stored row, the header, so it yields the language code of the current
// column rather than a translation.
bool Translate::TryGetValue(int32_t index, std::string& value) const {
    if (index < 0 || static_cast<size_t>(index) >= m_Rows.size()) {
        value = Engine::Format("Index [{0}] error", index);
        return false;
    }
    return TryGetValue(std::string_view(m_Rows[static_cast<size_t>(index)].key), value);
}

} // namespace TarnPlugins::Localization
