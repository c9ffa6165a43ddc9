#pragma once
// One-line access to translated texts. The localization module installs the lookup at start-up;
// until then a key reads as itself.
#include <functional>
#include <string>
#include <string_view>

namespace Utils::Extensions {

class LocalizeStub {
public:
    // The raw translation of `key`, its table found from the key.
    [[nodiscard]] static std::string Localize(std::string_view key);
    [[nodiscard]] static std::string LocalizeFast(std::string_view key);
    // The raw translation of `key` in the table `tag`.
    [[nodiscard]] static std::string LocalizeFast(std::string_view key, std::string_view tag);

    // Lookups by key, and by tag and key; empty functions restore the default.
    using KeyLookup = std::function<std::string(std::string_view key)>;
    using TagKeyLookup = std::function<std::string(std::string_view tag, std::string_view key)>;
    static void SetLookup(KeyLookup byKey, TagKeyLookup byTagAndKey);
};

} // namespace Utils::Extensions
