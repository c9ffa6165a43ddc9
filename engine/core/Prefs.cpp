#include "engine/core/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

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
void EraseEverywhere(const std::string& key) {
    S().ints.erase(key);
    S().floats.erase(key);
    S().strings.erase(key);
}
} // namespace

std::string Prefs::FilePath() { return Files::Join(Paths::PersistentDataPath(), "prefs.json"); }

void Prefs::Load() {
    Store& s = S();
    s = Store{};
    s.loaded = true;
    const std::string path = FilePath();
    auto text = Files::ReadText(path);
    if (!text) {
        return;
    }
    try {
        Json doc = Json::parse(*text);
        if (!doc.is_object()) {
            throw std::runtime_error("not an object");
        }
        for (auto& [section, target] : {std::pair<const char*, Json*>{"int", &s.ints},
                                        std::pair<const char*, Json*>{"float", &s.floats},
                                        std::pair<const char*, Json*>{"string", &s.strings}}) {
            if (auto it = doc.find(section); it != doc.end() && it->is_object()) {
                *target = *it;
            }
        }
    } catch (const std::exception& e) {
        Debug::LogError("Prefs: the preference file is corrupt and was replaced by an empty store: " +
                        std::string(e.what()));
        Files::Rename(path, path + ".bad");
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
    if (!Files::WriteAtomic(FilePath(), doc.dump(2))) {
        Debug::LogError("Prefs: can't write " + FilePath());
        return false;
    }
    return true;
}

void Prefs::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    EraseEverywhere(key);
    S().ints[key] = value;
}
void Prefs::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    EraseEverywhere(key);
    S().floats[key] = value;
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    EraseEverywhere(key);
    S().strings[key] = value;
}
int Prefs::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = S().ints.find(key);
    return it != S().ints.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    auto it = S().floats.find(key);
    return it != S().floats.end() && it->is_number() ? it->get<float>() : defaultValue;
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
