/*
 * Pairs a vector that owns the nodes and fixes their order with a hash index that finds them by
 * key. Both must change together, so Set, Erase and Clear update the two in one call. Find returns
 * a pointer into the node, which stays valid as the table grows, until that key is erased or the
 * table is cleared.
 */
#pragma once
// A name-keyed table that enumerates in insertion order; the container's results depend on that order.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tessel {

template <typename V> class OrderedTable {
public:
    struct Node {
        std::string key;
        V value;
    };

    [[nodiscard]] V* Find(const std::string& key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &it->second->value;
    }
    [[nodiscard]] const V* Find(const std::string& key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &it->second->value;
    }
    [[nodiscard]] bool Contains(const std::string& key) const { return m_Index.count(key) != 0; }
    // Appends `key`, or replaces its value in place (keeping its position).
    V& Set(const std::string& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        // The node has its own allocation because the index keeps a raw pointer to it; growth of
        // m_Order moves only the owning pointers.
        auto node = std::make_unique<Node>(Node{key, std::move(value)});
        Node* raw = node.get();
        m_Order.push_back(std::move(node));
        m_Index.emplace(key, raw);
        return raw->value;
    }
    bool Erase(const std::string& key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) {
            return false;
        }
        // Taken before the index entry goes, since erasing it invalidates the iterator.
        Node* node = it->second;
        m_Index.erase(it);
        // The search is linear and later nodes close up: with a, b, c, erasing b leaves a, c, and
        // setting b again gives a, c, b.
        m_Order.erase(
            std::find_if(m_Order.begin(), m_Order.end(), [node](const auto& n) { return n.get() == node; }));
        return true;
    }
    [[nodiscard]] std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(m_Order.size());
        for (const auto& n : m_Order) {
            keys.push_back(n->key);
        }
        return keys;
    }
    [[nodiscard]] size_t Size() const { return m_Order.size(); }
    void Clear() {
        m_Index.clear();
        m_Order.clear();
    }
    // In insertion order.
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& Nodes() const { return m_Order; }

private:
    std::vector<std::unique_ptr<Node>> m_Order;
    std::unordered_map<std::string, Node*> m_Index;
};

} // namespace Tessel
