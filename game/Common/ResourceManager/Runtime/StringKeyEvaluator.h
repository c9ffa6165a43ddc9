#pragma once
// An asset key: one string, compared ordinally. A fresh key object per call is fine everywhere.
#include <cstddef>
#include <functional>
#include <string>

namespace ResourceManager::Runtime {

class StringKeyEvaluator {
public:
    StringKeyEvaluator() = default;
    StringKeyEvaluator(std::string key) : m_Key(std::move(key)) {}
    StringKeyEvaluator(const char* key) : m_Key(key ? key : "") {}

    [[nodiscard]] const std::string& RuntimeKey() const { return m_Key; }
    // False for the empty key.
    [[nodiscard]] bool RuntimeKeyIsValid() const { return !m_Key.empty(); }

    friend bool operator==(const StringKeyEvaluator& a, const StringKeyEvaluator& b) {
        return a.m_Key == b.m_Key;
    }
    friend bool operator<(const StringKeyEvaluator& a, const StringKeyEvaluator& b) {
        return a.m_Key < b.m_Key;
    }

private:
    std::string m_Key;
};

} // namespace ResourceManager::Runtime

template <> struct std::hash<ResourceManager::Runtime::StringKeyEvaluator> {
    size_t operator()(const ResourceManager::Runtime::StringKeyEvaluator& key) const noexcept {
        return std::hash<std::string>()(key.RuntimeKey());
    }
};
