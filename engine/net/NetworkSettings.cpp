/*
 * Reads service addresses and names from a JSON file once and hands out the cached result. Current
 * fills the cache through Load, which picks the file and passes its text to Parse; Parse finds
 * each key's row in kKeys and stores the value if it keeps that row's rule. The chosen file and
 * the cache sit in one shared state, so UseFile has to drop the cache for a new file to count. Bad
 * input is logged and leaves fields empty, so callers must expect empty strings.
 */
#include "engine/net/NetworkSettings.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Engine::Net {

namespace {

constexpr const char* kContentFile = "Services/Network.json";
constexpr const char* kPrefix = "[Network] ";

struct State {
    // Empty means that Load reads kContentFile from the content folder.
    std::string file;
    // Has no value until the first Current, and again after UseFile or shutdown.
    std::optional<NetworkSettings> settings;
};
State& S() {
    static State s;
    return s;
}

// The constant exists for its initializer, which connects the handler during static
// initialization. Clearing the state at shutdown makes a later Current read its file again.
const bool g_ResetOnShutdown = [] {
    Application::shutdown().Connect([] { S() = State{}; });
    return true;
}();

enum class Rule { Address, Name, Segment };

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

bool Follows(Rule rule, const std::string& value) {
    // An empty value keeps every rule, so a key written as "" raises no error.
    if (value.empty()) {
        return true;
    }
    switch (rule) {
    case Rule::Address:
        return NetworkSettings::IsHttpAddress(value);
    case Rule::Name:
        for (const char c : value) {
            if (!IsNameCharacter(c)) {
                return false;
            }
        }
        // Both consist of allowed characters but mean the current and the parent folder in a path.
        // A name such as "..a" is still accepted.
        return value != "." && value != "..";
    case Rule::Segment:
        if (value.size() != 7) {
            return false;
        }
        for (const char c : value) {
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
                return false;
            }
        }
        return true;
    }
    return false;
}

const char* RuleText(Rule rule) {
    switch (rule) {
    case Rule::Address:
        return "is not an http or https address";
    case Rule::Name:
        return "is not a name of letters, digits, '.', '_' and '-'";
    case Rule::Segment:
        return "is not 7 lower-case letters and digits";
    }
    return "";
}

// Ties a JSON key to the member it fills and the rule for its value. A new setting needs a row in
// kKeys, or Parse reports its key as unknown.
struct Key {
    const char* name;
    std::string NetworkSettings::*field;
    Rule rule;
};
constexpr Key kKeys[] = {
    {"content_server_url", &NetworkSettings::contentServerUrl, Rule::Address},
    {"content_app_name", &NetworkSettings::contentAppName, Rule::Name},
    {"liveops_api", &NetworkSettings::liveopsApi, Rule::Address},
    {"liveops_app_name", &NetworkSettings::liveopsAppName, Rule::Name},
    {"calendar_api", &NetworkSettings::calendarApi, Rule::Address},
    {"game_server_url", &NetworkSettings::gameServerUrl, Rule::Address},
    {"delete_save_segment", &NetworkSettings::deleteSaveSegment, Rule::Segment},
};

// The match is exact and case-sensitive. The result points into the static table, so it stays
// valid; null means an unknown key.
const Key* FindKey(const std::string& name) {
    for (const Key& key : kKeys) {
        if (name == key.name) {
            return &key;
        }
    }
    return nullptr;
}

NetworkSettings Load() {
    const std::string& file = S().file;
    // A file chosen with UseFile has no fallback: if it can't be read, the settings stay empty and
    // the content folder's file is not tried.
    if (!file.empty()) {
        Files::ReadOptions options;
        options.maxSize = size_t{1} << 20;
        Files::ReadResult read = Files::Read(file, options);
        if (!read.text) {
            Debug::LogError(std::string(kPrefix) + "can't read " + Files::Printable(file) + ": " +
                            (read.reason.empty() ? "it is missing" : read.reason));
            return {};
        }
        return NetworkSettings::Parse(*read.text, file);
    }
    const auto text = Paths::ReadContent(kContentFile);
    return text ? NetworkSettings::Parse(*text, kContentFile) : NetworkSettings{};
}

} // namespace

bool NetworkSettings::IsHttpAddress(const std::string& address) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string_view s(scheme);
        if (address.size() > s.size() && address.compare(0, s.size(), s) == 0) {
            for (const char c : address) {
                if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

NetworkSettings NetworkSettings::Parse(const std::string& text, const std::string& source) {
    NetworkSettings settings;
    const std::string where = kPrefix + Files::Printable(source) + ": ";
    if (!JsonNestsWithin(text, 16)) {
        Debug::LogError(where + "nested too deep; every address is left empty");
        return settings;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogError(where + "not a JSON object; every address is left empty");
        return settings;
    }
    for (const auto& [name, value] : json.items()) {
        const Key* key = FindKey(name);
        if (!key) {
            Debug::LogWarning(where + "unknown key '" + Files::Printable(name) + "' ignored");
            continue;
        }
        if (!value.is_string()) {
            Debug::LogError(where + "\"" + key->name + "\" must be a string; left empty");
            continue;
        }
        const std::string& v = value.get_ref<const std::string&>();
        if (!Follows(key->rule, v)) {
            // The segment is a secret: its value stays out of the log.
            // Appended, not prepended: GCC 12 at -O3 reports inserting at the front of a string as an overflow.
            std::string shown = key->rule == Rule::Segment ? "(hidden)" : "'";
            if (key->rule != Rule::Segment) {
                shown += Files::Printable(v);
                shown += '\'';
            }
            Debug::LogError(where + "\"" + key->name + "\" " + shown + " " + RuleText(key->rule) +
                            "; left empty");
            continue;
        }
        // Writes the member named by the key's row. Refused entries were skipped above, so one bad
        // value does not cost the others.
        settings.*(key->field) = v;
    }
    return settings;
}

// The reference points into the cache: UseFile and shutdown destroy what it refers to, so don't
// keep it across either.
const NetworkSettings& NetworkSettings::Current() {
    State& s = S();
    if (!s.settings) {
        s.settings = Load();
    }
    return *s.settings;
}

void NetworkSettings::UseFile(std::string file) {
    S().file = std::move(file);
    S().settings.reset();
}

} // namespace Engine::Net
