#pragma once
// Facts about the device as the outside services ask for them: an id of this installation, the model,
// the language's English name, the build's id and how the game was installed.
#include <string>
#include <string_view>

namespace Engine {

class DeviceInfo {
public:
    static constexpr const char* kIdFile = "device_id";
    static constexpr const char* kUnknown = "Unknown";

    // A random 128-bit id as 32 lower-case hex digits, made at the first call and kept in "device_id" in
    // the data folder (never derived from the machine's own id). A file there that holds no such id is
    // replaced with an error line; when the id can't be written it lasts for this run only (error line).
    // The id is never logged whole.
    [[nodiscard]] static std::string UniqueId();
    // True for 32 lower-case hex digits.
    [[nodiscard]] static bool IsUniqueId(std::string_view text);

    // The firmware's product name (DMI), or "Unknown".
    [[nodiscard]] static std::string Model();
    // The product name in `path` (one line of printable text, blanks around it trimmed), or "Unknown" when
    // the file is missing, no small regular file, empty or holds control or non-ASCII characters.
    [[nodiscard]] static std::string ModelFrom(const std::string& path);

    // The English one-word name of the device language (Application::systemLanguage).
    [[nodiscard]] static std::string SystemLanguageName();
    // "en" "English", "ru" "Russian", "zh-Hans" "ChineseSimplified", ...: case and '-' or '_' between the
    // parts don't matter, and a code with a region falls back to its language ("pt-BR" "Portuguese").
    // "Unknown" for anything else.
    [[nodiscard]] static std::string LanguageName(std::string_view code);

    // An id of this build, made when the build was configured (32 hex digits).
    [[nodiscard]] static std::string BuildId();
    // How the game was installed; Linux gives no answer: "Unknown".
    [[nodiscard]] static std::string InstallMode() { return kUnknown; }

    // Forgets the id read for this run (the application's shutdown, tests).
    static void Reset();
};

} // namespace Engine
