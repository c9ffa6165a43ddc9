/*
 * Reads and writes two small JSON documents that store languages as numbers. Both readers check
 * the shape of the root and then pass each number through LanguageOf, so a result holds only
 * values of SystemLanguage. Malformed JSON and wrong content alike end in an exception, which the
 * caller has to handle.
 */
#include "Localization/Runtime/SerializeConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace TarnPlugins::Localization {

namespace {
SystemLanguage LanguageOf(const nlohmann::json& value, const char* what) {
    // Strings such as "10" and fractions such as 10.0 are refused, not converted.
    if (!value.is_number_integer()) {
        throw std::invalid_argument(std::string(what) + " is not a language number");
    }
    // The range is checked on 64 bits before the cast. Read as 32 bits, 4294967306 could wrap to
    // 10 and pass for English.
    const auto number = value.get<int64_t>();
    if (number < 0 || number > static_cast<int64_t>(SystemLanguage::Unknown)) {
        throw std::invalid_argument(std::string(what) + " " + std::to_string(number) + " is not a language");
    }
    return static_cast<SystemLanguage>(number);
}
} // namespace

SerializeConfig SerializeConfig::Default() {
    return SerializeConfig{{SystemLanguage::English}};
}

SerializeConfig SerializeConfig::FromJson(std::string_view json) {
    const auto root = nlohmann::json::parse(json);
    if (!root.is_object()) {
        throw std::invalid_argument("the language configuration is not an object");
    }
    const auto it = root.find("availableLanguages");
    if (it == root.end() || !it->is_array()) {
        throw std::invalid_argument("the language configuration has no \"availableLanguages\" list");
    }
    SerializeConfig config;
    // Order and duplicates are kept, and an empty list is accepted. One bad item rejects the whole
    // configuration.
    for (const auto& value : *it) {
        config.availableLanguages.push_back(LanguageOf(value, "availableLanguages item"));
    }
    return config;
}

std::string SerializeConfig::ToJson() const {
    nlohmann::ordered_json root;
    // Creating the array first makes an empty list come out as [] instead of null.
    root["availableLanguages"] = nlohmann::ordered_json::array();
    for (const auto language : availableLanguages) {
        root["availableLanguages"].push_back(static_cast<int32_t>(language));
    }
    return root.dump();
}

RuntimeLanguageInfo RuntimeLanguageInfo::FromJson(std::string_view json) {
    const auto root = nlohmann::json::parse(json);
    // The key must be known to exist, because operator[] on a const JSON object can't add a
    // missing one.
    if (!root.is_object() || !root.contains("CurrentLanguage")) {
        throw std::invalid_argument("the language file has no \"CurrentLanguage\"");
    }
    return RuntimeLanguageInfo{LanguageOf(root["CurrentLanguage"], "CurrentLanguage")};
}

std::string RuntimeLanguageInfo::ToJson() const {
    nlohmann::ordered_json root;
    root["CurrentLanguage"] = static_cast<int32_t>(CurrentLanguage);
    return root.dump();
}

} // namespace TarnPlugins::Localization
