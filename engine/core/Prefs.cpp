#include "engine/core/Prefs.h"

#include <cfloat>
#include <cmath>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Utf8.h"

namespace Engine {

namespace {
using Json = nlohmann::ordered_json;
struct Store {
    Json ints = Json::object();
    Json floats = Json::object();
    Json strings = Json::object();
    bool loaded = false;
};
Store& S() {
    static Store s;
    return s;
}
void EnsureLoaded() {
    if (!S().loaded) {
        Prefs::Load();
    }
}
// The file is JSON, which holds UTF-8 text only; anything else would make every later save fail.
bool CheckText(const std::string& key, const std::string* value) {
    if (!IsValidUtf8(key)) {
        Debug::LogError("Prefs: refused a key that is not valid UTF-8");
        return false;
    }
    if (value && !IsValidUtf8(*value)) {
        Debug::LogError("Prefs: refused the value of '" + key + "': it is not valid UTF-8");
        return false;
    }
    return true;
}
void EraseEverywhere(const std::string& key) {
    S().ints.erase(key);
    S().floats.erase(key);
    S().strings.erase(key);
}
} // namespace

std::string Prefs::FilePath() { return Files::Join(Paths::PersistentDataPath(), "prefs.json"); }

namespace {
// Only the entries a getter can answer are kept: a nested value (however deep) or a number of another kind
// would otherwise be copied and written back by every save.
Json KeepScalars(const Json& section, bool (*fits)(const Json&)) {
    Json out = Json::object();
    if (!section.is_object()) {
        return out;
    }
    for (const auto& [key, value] : section.items()) {
        if (fits(value)) {
            out[key] = value;
        }
    }
    return out;
}
bool IsInteger(const Json& v) {
    return v.is_number_integer();
}
bool IsFloat(const Json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX;
}
bool IsString(const Json& v) {
    return v.is_string();
}

// The file is kept beside, so the next save doesn't replace what could not be read.
void SetAside(const std::string& path, const std::string& why) {
    const std::string bad = path + ".bad";
    Debug::LogError("Prefs: the preference file is corrupt and was replaced by an empty store: " + why +
                    " (kept as " + Files::Printable(bad) + ")");
    if (!Files::Rename(path, bad)) {
        Debug::LogError("Prefs: " + Files::Printable(path) + " could not be kept as " +
                        Files::Printable(bad));
    }
}
} // namespace

void Prefs::Load() {
    Store& s = S();
    s = Store{};
    s.loaded = true;
    const std::string path = FilePath();
    // The file is the program's own: a link at its name is set aside, never followed.
    Files::ReadOptions options;
    options.followLinks = false;
    Files::ReadResult read = Files::Read(path, options);
    if (!read.text) {
        // Missing is a first start; anything else standing there (a folder, a FIFO, a huge file) is kept.
        if (read.failure != Files::ReadFailure::Missing && Files::IsPresent(path)) {
            SetAside(path, Files::Printable(path) + " " + read.reason);
        }
        return;
    }
    try {
        if (!JsonNestsWithin(*read.text)) {
            throw std::runtime_error("it nests deeper than " + std::to_string(kMaxJsonNesting) + " levels");
        }
        const Json doc = Json::parse(*read.text);
        if (!doc.is_object()) {
            throw std::runtime_error("not an object");
        }
        for (const auto& [section, target, fits] :
             {std::tuple{"int", &s.ints, &IsInteger}, std::tuple{"float", &s.floats, &IsFloat},
              std::tuple{"string", &s.strings, &IsString}}) {
            if (auto it = doc.find(section); it != doc.end()) {
                *target = KeepScalars(*it, fits);
            }
        }
    } catch (const std::exception& e) {
        // The parser quotes what it read, which is the file's text.
        SetAside(path, Files::Printable(path) + ": " + Files::Printable(e.what()));
        s = Store{};
        s.loaded = true;
    }
}

bool Prefs::Save() {
    EnsureLoaded();
    Json doc = Json::object();
    doc["int"] = S().ints;
    doc["float"] = S().floats;
    doc["string"] = S().strings;
    std::string text;
    try {
        text = doc.dump(2);
    } catch (const nlohmann::json::exception& e) {
        // Setters keep such values out; a failing save must still not end the game on quit.
        Debug::LogError("Prefs: can't write " + FilePath() + ": " + e.what());
        return false;
    }
    if (!Files::WriteAtomic(FilePath(), text)) {
        Debug::LogError("Prefs: can't write " + FilePath());
        return false;
    }
    return true;
}

void Prefs::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    if (!CheckText(key, nullptr)) {
        return;
    }
    EraseEverywhere(key);
    S().ints[key] = value;
}
void Prefs::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    if (!CheckText(key, nullptr)) {
        return;
    }
    EraseEverywhere(key);
    S().floats[key] = value;
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    if (!CheckText(key, &value)) {
        return;
    }
    EraseEverywhere(key);
    S().strings[key] = value;
}
int Prefs::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = S().ints.find(key);
    if (it == S().ints.end() || !it->is_number_integer()) {
        return defaultValue;
    }
    const bool fits = it->is_number_unsigned() ? std::in_range<int>(it->get<uint64_t>())
                                               : std::in_range<int>(it->get<int64_t>());
    return fits ? it->get<int>() : defaultValue;
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    auto it = S().floats.find(key);
    return it != S().floats.end() && IsFloat(*it) ? it->get<float>() : defaultValue;
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureLoaded();
    auto it = S().strings.find(key);
    return it != S().strings.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}
bool Prefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return S().ints.contains(key) || S().floats.contains(key) || S().strings.contains(key);
}
void Prefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    EraseEverywhere(key);
}
void Prefs::DeleteAll() {
    EnsureLoaded();
    S().ints = Json::object();
    S().floats = Json::object();
    S().strings = Json::object();
}

} // namespace Engine
