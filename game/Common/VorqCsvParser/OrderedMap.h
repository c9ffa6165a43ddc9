/*
 * Keeps entries in a vector in the order they were added, beside a hash index from each key to its
 * position there. Adding extends both, lookups go through the index and iteration walks the
 * vector.
 */
#pragma once
// A text-keyed map that keeps the order in which keys were first added.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Common::VorqCsvParser::Internal {

// With std::equal_to<> in the map, is_transparent lets find() take a string_view without building
// a std::string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <typename V> class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    // False (and nothing changes) when the key is there already.
    bool TryAdd(std::string key, V value) {
        if (m_Index.find(std::string_view(key)) != m_Index.end()) {
            return false;
        }
        // The size before the append is the new entry's position. The index copies the key first,
        // because the next line moves it away.
        m_Index.emplace(key, m_Entries.size());
        m_Entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    [[nodiscard]] const V* Find(std::string_view key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    // The pointer holds until a later TryAdd makes the vector grow.
    [[nodiscard]] V* Find(std::string_view key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    [[nodiscard]] bool Contains(std::string_view key) const { return m_Index.find(key) != m_Index.end(); }
    [[nodiscard]] size_t Count() const { return m_Entries.size(); }
    [[nodiscard]] bool Empty() const { return m_Entries.empty(); }
    [[nodiscard]] const std::vector<Entry>& Entries() const { return m_Entries; }
    // Values may be changed here; changing keys or order would break the stored positions.
    [[nodiscard]] std::vector<Entry>& Entries() { return m_Entries; }
    [[nodiscard]] std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(m_Entries.size());
        for (const auto& e : m_Entries) {
            keys.push_back(e.first);
        }
        return keys;
    }

private:
    std::vector<Entry> m_Entries;
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> m_Index;
};

} // namespace Common::VorqCsvParser::Internal
