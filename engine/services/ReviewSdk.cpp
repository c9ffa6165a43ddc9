/*
 * Runs both review steps through one shared path: the call is journalled, its outcome setting is
 * read, and an unfinished operation is returned at once. A frame callback completes that operation
 * later, while the caller polls it. A successful request also writes an id into the shared
 * ReviewInfo, which the launch then journals.
 */
#include "engine/services/ReviewSdk.h"

#include <cctype>

#include "engine/core/Log.h"

namespace Engine::Services {

namespace {

constexpr size_t kMaxErrorName = 64;
constexpr double kMaxFrames = 600;

// The casts are needed because the <cctype> functions are undefined for negative char values.
bool IsErrorName(const std::string& name) {
    if (name.empty() || name.size() > kMaxErrorName || !std::isalpha(static_cast<unsigned char>(name[0]))) {
        return false;
    }
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

} // namespace

ReviewSdk::ReviewSdk() : StandIn("ReviewSdk", "ReviewSdk.json") {}

ReviewSdk& ReviewSdk::Instance() {
    static ReviewSdk sdk;
    return sdk;
}

std::string ReviewSdk::Outcome(const std::string& key) const {
    const std::string value = Text(key, "ok");
    if (value == "ok") {
        return {};
    }
    if (!IsErrorName(value)) {
        Debug::LogError("[ReviewSdk] \"" + key + "\" must be \"ok\" or an error name: the step succeeds");
        return {};
    }
    return value;
}

std::shared_ptr<ReviewOperation> ReviewSdk::RequestReviewFlow(std::shared_ptr<ReviewInfo> info) {
    Record("RequestReviewFlow");
    return Start("request", std::move(info));
}

std::shared_ptr<ReviewOperation> ReviewSdk::LaunchReviewFlow(const ReviewInfo& info) {
    Record("LaunchReviewFlow", {{"info", info.id}});
    return Start("launch", nullptr);
}

std::shared_ptr<ReviewOperation> ReviewSdk::Start(const std::string& step, std::shared_ptr<ReviewInfo> info) {
    auto operation = std::make_shared<ReviewOperation>();
    // The outcome is fixed when the step starts; a setting changed while it is pending affects the
    // next step only.
    std::string error = Outcome(step);
    const int frames = static_cast<int>(Number("frames", 1, 1, kMaxFrames));
    // Each step uses up an id, launches and failures included: request 1, launch 2, next request
    // 3.
    const int64_t id = m_NextId++;
    ServiceCallbacks::AfterFrames(frames, [this, step, operation, info, id, error = std::move(error)] {
        Record(step == "request" ? "OnRequestComplete" : "OnLaunchComplete",
               {{"error", error.empty() ? "ok" : error}});
        // A launch passes no info, and a failed request leaves the caller's id as it was.
        if (error.empty() && info) {
            info->id = id;
        }
        // The error is set before the done flag, so once IsDone() is true, Error() is final.
        operation->m_Error = error;
        operation->m_Done = true;
    });
    return operation;
}

} // namespace Engine::Services
