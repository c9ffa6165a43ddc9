#pragma once
// The settings files of the stand-in SDKs: "Services/<file>" in the content folder, one JSON object each.
// A stand-in reads its file at every decision, so a test (or a player) that edits the file changes the
// next answer. On top of the file lie this run's overrides, set by the automation command
// `service-set FILE KEY VALUE` (VALUE is JSON; a bare word is a string) and forgotten at shutdown.
//
// A missing file or key gives the caller's fallback silently; a file that is no JSON object, or a value of
// the wrong type or out of range, gives the fallback with an error line naming the file and the key.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::Services {

class ServiceSettings {
public:
    // Settings files are small; a bigger one is refused.
    static constexpr size_t kMaxFileSize = size_t{1} << 20;

    // The file's object with this run's overrides applied; empty when there is neither.
    [[nodiscard]] static nlohmann::json Read(const std::string& file);
    // One key of Read(file); none when it is missing.
    [[nodiscard]] static std::optional<nlohmann::json> Get(const std::string& file, const std::string& key);

    [[nodiscard]] static bool Flag(const std::string& file, const std::string& key, bool fallback);
    // A number within [min, max].
    [[nodiscard]] static double Number(const std::string& file, const std::string& key, double fallback,
                                       double min, double max);
    [[nodiscard]] static std::string Text(const std::string& file, const std::string& key,
                                          const std::string& fallback);

    // Replaces `key` of `file` for the rest of the run. False (nothing kept) when `file` is not one plain
    // file name ending ".json", or `key` is empty.
    [[nodiscard]] static bool Override(const std::string& file, const std::string& key, nlohmann::json value);
    static void ClearOverrides();
    // The VALUE of `service-set`: its JSON value when it parses as one, else the text itself as a string.
    [[nodiscard]] static nlohmann::json ParseValue(std::string_view text);
    // True for a name that can stand for a file of the settings folder: "AdsSdk.json".
    [[nodiscard]] static bool IsSettingsFileName(std::string_view file);
};

} // namespace Engine::Services
