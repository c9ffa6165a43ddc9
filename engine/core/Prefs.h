#pragma once
// The preference store: ints, floats and strings by key, kept in "prefs.json" in the data folder.
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store atomically; false (and an error log) when the write failed.
    static bool Save();
    // Reads the store of the current data folder. A corrupt file, or anything but a regular file (a link
    // is not followed), is logged with its name, kept as "prefs.json.bad" and replaced by an empty store.
    static void Load();
    [[nodiscard]] static std::string FilePath();
};

} // namespace Engine
