#pragma once
// One block of a scripted cell: its name and its key:value parameters, in the order of the text.
// The typed getters (GetValue, TryGetValue, GetObject, TryGetObject) are defined in ParseValue.h.
#include <any>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Common/VorqCsvParser/OrderedMap.h"

namespace Common::VorqCsvParser {

class ScriptedBlock {
public:
    ScriptedBlock() = default;
    explicit ScriptedBlock(std::string name) : name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] size_t ParametresCount() const { return parametres.Count(); }
    [[nodiscard]] std::vector<std::string> Keys() const { return parametres.Keys(); }
    [[nodiscard]] bool HasKey(std::string_view key) const { return parametres.Contains(key); }
    // The raw value text of a parameter; null when the block has no such key.
    [[nodiscard]] const std::string* GetRaw(std::string_view key) const { return parametres.Find(key); }

    // The parameter read by the value rules with the given default; the default when the key is absent.
    template <typename T> [[nodiscard]] T GetValue(std::string_view key, T defaultValue) const;
    // Present key: result = GetValue(key, zero of T), answer true (the default does not stand in for a
    // present text that does not read). Absent key: result = the default, answer false.
    template <typename T> bool TryGetValue(std::string_view key, T& result) const;
    template <typename T> bool TryGetValue(std::string_view key, T defaultValue, T& result) const;
    // The value of the parameter read as `type` with no default; empty when the key is absent.
    [[nodiscard]] std::any GetObject(std::string_view key, std::type_index type) const;
    bool TryGetObject(std::string_view key, std::type_index type, std::any& result) const;

    std::string name;
    Internal::OrderedMap<std::string> parametres;
};

} // namespace Common::VorqCsvParser
