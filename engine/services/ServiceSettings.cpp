#include "engine/services/ServiceSettings.h"

#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Automation.h"
#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/services/ServiceValue.h"

namespace Engine::Services {

namespace {

struct State {
    std::mutex mutex;
    std::map<std::string, nlohmann::json> overrides;
    // Each complaint once a run: a stand-in reads its file at every call, some every frame.
    std::set<std::string> told;
};
// Built on first use, so static initialisers in other files can reach it whatever their order.
State& S() {
    static State s;
    return s;
}

// Takes the mutex itself, so a caller must not hold it: std::mutex isn't recursive. The inner
// scope releases it before logging, which keeps the logger out of the locked section.
void TellOnce(const std::string& line) {
    {
        std::lock_guard lock(S().mutex);
        if (!S().told.insert(line).second) {
            return;
        }
    }
    Debug::LogError(line);
}

std::string Where(const std::string& file) {
    return "[Services] Services/" + Files::Printable(file);
}

// Returns an object on every path, empty when there is nothing usable, so callers can look up and
// assign keys without checking the type.
nlohmann::json ReadFile(const std::string& file) {
    if (!ServiceSettings::IsSettingsFileName(file)) {
        return nlohmann::json::object();
    }
    const auto path = Paths::FindContent("Services/" + file);
    if (!path) {
        return nlohmann::json::object();
    }
    Files::ReadOptions options;
    options.maxSize = ServiceSettings::kMaxFileSize;
    const auto read = Files::Read(*path, options);
    if (!read.text) {
        // A file that is simply absent is normal and stays silent; other read failures are
        // reported once.
        if (read.failure != Files::ReadFailure::Missing) {
            TellOnce(Where(file) + " " + read.reason + "; using the defaults");
        }
        return nlohmann::json::object();
    }
    // Nesting is checked before parsing, so text nested too deeply never reaches the parser. The
    // `false` makes a syntax error yield a discarded value instead of an exception, and both cases
    // end in the branch below.
    nlohmann::json json = JsonNestsWithin(*read.text) ? nlohmann::json::parse(*read.text, nullptr, false)
                                                      : nlohmann::json(nlohmann::json::value_t::discarded);
    if (json.is_discarded() || !json.is_object()) {
        TellOnce(Where(file) + " is not a JSON object; using the defaults");
        return nlohmann::json::object();
    }
    return json;
}

CommandResult ServiceSet(const std::vector<std::string>& args, ScriptRunner&) {
    if (args.size() != 3) {
        return CommandResult::UsageOf("service-set");
    }
    if (!ServiceSettings::Override(args[0], args[1], ServiceSettings::ParseValue(args[2]))) {
        return CommandResult::Fail("service-set: '" + Files::Printable(args[0]) +
                                   "' is not a settings file name (NAME.json) or the key is empty");
    }
    return CommandResult::Ok();
}

const bool g_Registered = [] {
    Application::shutdown().Connect([] { ServiceSettings::ClearOverrides(); });
    Automation::Register("service-set", "service-set FILE KEY VALUE", ServiceSet);
    return true;
}();

} // namespace

// The name is joined to a path, so separators are refused: "../a.json" fails on '/'. "AdsSdk.json"
// passes, while ".json" has nothing before the suffix and ".a.json" starts with a dot.
bool ServiceSettings::IsSettingsFileName(std::string_view file) {
    constexpr std::string_view suffix = ".json";
    if (file.size() <= suffix.size() || file.substr(file.size() - suffix.size()) != suffix) {
        return false;
    }
    for (const char c : file) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return file.front() != '.';
}

nlohmann::json ServiceSettings::Read(const std::string& file) {
    (void)g_Registered;
    // Must run before the lock is taken, since ReadFile may call TellOnce, which locks the same
    // mutex.
    nlohmann::json json = ReadFile(file);
    std::lock_guard lock(S().mutex);
    if (const auto it = S().overrides.find(file); it != S().overrides.end()) {
        // Overrides merge key by key: a file with a = 1, b = 2 and an override b = 3 gives a = 1,
        // b = 3. An override of null stays in the result as null and doesn't remove the key.
        for (const auto& [key, value] : it->second.items()) {
            json[key] = value;
        }
    }
    return json;
}

// A missing key gives nullopt, but a key set to null gives a null value, so callers can tell the
// two apart.
std::optional<nlohmann::json> ServiceSettings::Get(const std::string& file, const std::string& key) {
    nlohmann::json json = Read(file);
    const auto it = json.find(key);
    if (it == json.end()) {
        return std::nullopt;
    }
    return std::move(*it);
}

bool ServiceSettings::Flag(const std::string& file, const std::string& key, bool fallback) {
    const auto value = Get(file, key);
    if (!value) {
        return fallback;
    }
    // No conversion is made: 1 and "true" are both refused and give the fallback.
    if (!value->is_boolean()) {
        TellOnce(Where(file) + ": \"" + Files::Printable(key) + "\" must be true or false");
        return fallback;
    }
    return value->get<bool>();
}

double ServiceSettings::Number(const std::string& file, const std::string& key, double fallback, double min,
                               double max) {
    const auto value = Get(file, key);
    if (!value) {
        return fallback;
    }
    // NAN stands in for a value that isn't a number, so one test refuses both wrong types and bad
    // ranges. The bounds are inclusive: with 1 to 600, 600 passes and 601 gives the fallback,
    // which is itself not checked.
    const double number = value->is_number() ? value->get<double>() : NAN;
    if (!std::isfinite(number) || number < min || number > max) {
        TellOnce(Where(file) + ": \"" + Files::Printable(key) + "\" must be a number from " + ToText(min) +
                 " to " + ToText(max));
        return fallback;
    }
    return number;
}

std::string ServiceSettings::Text(const std::string& file, const std::string& key,
                                  const std::string& fallback) {
    const auto value = Get(file, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        TellOnce(Where(file) + ": \"" + Files::Printable(key) + "\" must be a text");
        return fallback;
    }
    return value->get<std::string>();
}

bool ServiceSettings::Override(const std::string& file, const std::string& key, nlohmann::json value) {
    if (!IsSettingsFileName(file) || key.empty()) {
        return false;
    }
    std::lock_guard lock(S().mutex);
    nlohmann::json& overrides = S().overrides[file];
    // The first override of a file finds the null that operator[] just created and turns it into
    // an object.
    if (!overrides.is_object()) {
        overrides = nlohmann::json::object();
    }
    overrides[key] = std::move(value);
    return true;
}

void ServiceSettings::ClearOverrides() {
    std::lock_guard lock(S().mutex);
    S().overrides.clear();
    // Forgetting the complaints too lets the same mistake be reported again afterwards.
    S().told.clear();
}

// Valid JSON keeps its type, and anything else becomes text: 5 is a number, true a boolean, while
// a bare never isn't JSON and is stored as the string "never". Quotes force text, so "5" in quotes
// is a string.
nlohmann::json ServiceSettings::ParseValue(std::string_view text) {
    if (JsonNestsWithin(text)) {
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_discarded()) {
            return json;
        }
    }
    return nlohmann::json(std::string(text));
}

} // namespace Engine::Services
