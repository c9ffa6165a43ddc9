#pragma once
// What every stand-in SDK shares: its settings file (ServiceSettings, read at every decision), the
// journal of its calls and callbacks, and callbacks delivered on the main thread at a frame start.
//
// The journal: every call and callback is one JSON line in "services.jsonl" in the data folder,
//   {"sdk": "ProductAnalyticsSdk", "call": "LogEvent", "frame": 12, ...its arguments...}
// and one log line "[ProductAnalyticsSdk] LogEvent {...its arguments...}". Keys and tokens are never
// written: Masked() gives "set" or "empty" in their place. Only a regular file is appended to (see
// Files::Appender); anything else standing there is told once and the journal goes on in the log only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::Services {

class ServiceJournal {
public:
    static constexpr const char* kFileName = "services.jsonl";
    // The file grows to this size, then it is moved to "services.jsonl.1" and begun again.
    static constexpr uint64_t kMaxSize = uint64_t{16} << 20;

    static void Record(std::string_view sdk, std::string_view call,
                       const nlohmann::ordered_json& arguments = nlohmann::ordered_json::object());
    // The same, the log line showing `shown` in place of the arguments (a link that carries ids).
    static void Record(std::string_view sdk, std::string_view call, const nlohmann::ordered_json& arguments,
                       const nlohmann::ordered_json& shown);
    // The journal of the current data folder.
    [[nodiscard]] static std::string Path();
    // Closes the file; the next record opens the one of the data folder then in use.
    static void Close();
};

// "set" for a key or token that has a value, "empty" otherwise: what the journal and the log show.
[[nodiscard]] std::string Masked(std::string_view secret);
// An id as the journal and the log show it: its first 4 characters, then "****" ("****" for a short one,
// "" for none).
[[nodiscard]] std::string MaskedId(std::string_view id);

// Callbacks of the stand-ins: run on the main thread at the start of a frame, never inside the call that
// asked for them. Dropped at shutdown.
class ServiceCallbacks {
public:
    // At the first frame start at least `seconds` of real time from now (0: the next frame).
    static void AfterSeconds(double seconds, std::function<void()> callback);
    // At the start of the `frames`-th frame from now (0 and 1: the next frame).
    static void AfterFrames(int frames, std::function<void()> callback);
    [[nodiscard]] static size_t Pending();
    static void Clear();
};

class StandIn {
public:
    StandIn(std::string sdk, std::string settingsFile);
    virtual ~StandIn() = default;
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    [[nodiscard]] const std::string& SdkName() const { return m_Sdk; }
    [[nodiscard]] const std::string& SettingsFile() const { return m_SettingsFile; }

protected:
    void Record(std::string_view call,
                const nlohmann::ordered_json& arguments = nlohmann::ordered_json::object()) const;
    void RecordShown(std::string_view call, const nlohmann::ordered_json& arguments,
                     const nlohmann::ordered_json& shown) const;
    [[nodiscard]] std::optional<nlohmann::json> Setting(const std::string& key) const;
    [[nodiscard]] bool Flag(const std::string& key, bool fallback) const;
    [[nodiscard]] double Number(const std::string& key, double fallback, double min, double max) const;
    [[nodiscard]] std::string Text(const std::string& key, const std::string& fallback) const;

private:
    std::string m_Sdk;
    std::string m_SettingsFile;
};

} // namespace Engine::Services
