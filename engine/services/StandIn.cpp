#include "engine/services/StandIn.h"

#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceSettings.h"

namespace Engine::Services {

namespace {

std::string Dump(const nlohmann::ordered_json& json) {
    // Texts from the game may hold invalid UTF-8: replaced, never thrown over.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

struct JournalState {
    std::mutex mutex;
    std::unique_ptr<Files::Appender> appender;
};
JournalState& J() {
    static JournalState s;
    return s;
}

// Due once both limits are reached: AfterFrames leaves the time at 0 so that the frame decides,
// AfterSeconds asks for the next frame at the earliest.
struct Waiting {
    double dueTime = 0;
    int64_t dueFrame = 0;
    std::function<void()> callback;
};
struct CallbackState {
    std::vector<Waiting> pending;
    ScopedConnection frameStart;
};
CallbackState& C() {
    static CallbackState s;
    return s;
}

// Moves all due callbacks out of the queue before running the first, since a callback may post or
// clear and so change the vector being walked. Callbacks due in the same frame run in the order
// they were posted.
void RunDue() {
    const double now = Time::realtimeSinceStartupAsDouble();
    const int64_t frame = Time::frameIndex();
    std::vector<std::function<void()>> due;
    auto& pending = C().pending;
    for (auto it = pending.begin(); it != pending.end();) {
        // The small tolerance accepts a time that rounding leaves just short of the due time.
        if (it->dueFrame <= frame && now + 1e-9 >= it->dueTime) {
            due.push_back(std::move(it->callback));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    if (pending.empty()) {
        // This must come before the callbacks run: one that posts again then finds no connection
        // and makes a new one, which a later disconnect would cut off.
        C().frameStart.Disconnect();
    }
    // Callbacks may post again: those wait for a later frame.
    for (auto& callback : due) {
        if (callback) {
            callback();
        }
    }
}

void Post(Waiting entry) {
    C().pending.push_back(std::move(entry));
    if (!C().frameStart.Connected()) {
        C().frameStart = Application::Phase(FramePhase::FrameStart).Connect(RunDue);
    }
}

// The lambda runs for its side effect, hooking the engine's events during static initialisation.
// The queue is cleared at both events, so a callback posted between them is dropped too.
const bool g_ResetOnShutdown = [] {
    Application::shutdown().Connect([] {
        ServiceCallbacks::Clear();
        ServiceJournal::Close();
    });
    Application::objectsDestroyed().Connect([] { ServiceCallbacks::Clear(); });
    return true;
}();

} // namespace

std::string ServiceJournal::Path() {
    return Files::Join(Paths::PersistentDataPath(), kFileName);
}

void ServiceJournal::Record(std::string_view sdk, std::string_view call,
                            const nlohmann::ordered_json& arguments) {
    Record(sdk, call, arguments, arguments);
}

void ServiceJournal::Record(std::string_view sdk, std::string_view call,
                            const nlohmann::ordered_json& arguments, const nlohmann::ordered_json& shown) {
    (void)g_ResetOnShutdown;
    nlohmann::ordered_json line = {{"sdk", sdk}, {"call", call}, {"frame", Time::frameIndex()}};
    if (arguments.is_object()) {
        for (const auto& [key, value] : arguments.items()) {
            // An argument named "sdk", "call" or "frame" would replace the field set above.
            line[key] = value;
        }
    }
    std::string logLine;
    logLine.append("[").append(sdk).append("] ").append(call);
    if (!shown.empty()) {
        logLine.append(" ").append(Dump(shown));
    }
    Debug::Log(logLine);
    const std::string text = Dump(line) + '\n';
    std::lock_guard lock(J().mutex);
    const std::string path = Path();
    // The path is compared at every record, so a change of data folder moves the journal there
    // without a call to Close.
    if (!J().appender || J().appender->path() != path) {
        Files::Appender::Options options;
        options.maxSize = kMaxSize;
        options.report = [](const std::string& why) { Debug::LogError("[Services] journal: " + why); };
        J().appender = std::make_unique<Files::Appender>(path, std::move(options));
    }
    // A refused file has told why once; the calls are still in the log.
    (void)J().appender->Append(text);
}

void ServiceJournal::Close() {
    std::lock_guard lock(J().mutex);
    J().appender.reset();
}

std::string Masked(std::string_view secret) {
    return secret.empty() ? "empty" : "set";
}

std::string MaskedId(std::string_view id) {
    if (id.empty()) {
        return {};
    }
    // A prefix would give away the whole of a short id: "abcd" becomes "****", "abcde" becomes
    // "abcd****".
    return id.size() <= 4 ? std::string("****") : std::string(id.substr(0, 4)) + "****";
}

void ServiceCallbacks::AfterSeconds(double seconds, std::function<void()> callback) {
    const double delay = seconds > 0 ? seconds : 0;
    // A negative delay counts as 0. The extra frame keeps even a zero delay out of the current
    // frame, also when posted from a running callback.
    Post({Time::realtimeSinceStartupAsDouble() + delay, Time::frameIndex() + 1, std::move(callback)});
}

void ServiceCallbacks::AfterFrames(int frames, std::function<void()> callback) {
    // Asked for 3 frames at frame 10, the callback runs at frame 13; 1, 0 and negative counts all
    // give frame 11.
    Post({0, Time::frameIndex() + (frames > 1 ? frames : 1), std::move(callback)});
}

size_t ServiceCallbacks::Pending() {
    return C().pending.size();
}

// Drops the waiting callbacks without running them.
void ServiceCallbacks::Clear() {
    C().pending.clear();
    C().frameStart.Disconnect();
}

StandIn::StandIn(std::string sdk, std::string settingsFile)
    : m_Sdk(std::move(sdk)), m_SettingsFile(std::move(settingsFile)) {}

void StandIn::Record(std::string_view call, const nlohmann::ordered_json& arguments) const {
    ServiceJournal::Record(m_Sdk, call, arguments);
}

void StandIn::RecordShown(std::string_view call, const nlohmann::ordered_json& arguments,
                          const nlohmann::ordered_json& shown) const {
    ServiceJournal::Record(m_Sdk, call, arguments, shown);
}

std::optional<nlohmann::json> StandIn::Setting(const std::string& key) const {
    return ServiceSettings::Get(m_SettingsFile, key);
}

bool StandIn::Flag(const std::string& key, bool fallback) const {
    return ServiceSettings::Flag(m_SettingsFile, key, fallback);
}

double StandIn::Number(const std::string& key, double fallback, double min, double max) const {
    return ServiceSettings::Number(m_SettingsFile, key, fallback, min, max);
}

std::string StandIn::Text(const std::string& key, const std::string& fallback) const {
    return ServiceSettings::Text(m_SettingsFile, key, fallback);
}

} // namespace Engine::Services
