#pragma once
// Stand-in for the store's in-app review flow: a request for the flow, then its launch, each an operation
// that completes some frames later with an error name or none. Driven by "Services/ReviewSdk.json":
//   "request", "launch": "ok" (the default) or the name of the error the step ends with
//                        ("NetworkError", "StoreNotFound", ...: a letter, then letters, digits or '_')
//   "frames": frames each step takes before it completes (default 1, at most 600)
// Journalled like every stand-in; the outcome of a launched review is not known to the game.
#include <memory>
#include <string>

#include "engine/services/StandIn.h"

namespace Engine::Services {

// An operation of the review flow. The caller polls IsDone() once a frame.
class ReviewOperation {
public:
    [[nodiscard]] bool IsDone() const { return m_Done; }
    // Empty when the step succeeded, else the error's name.
    [[nodiscard]] const std::string& Error() const { return m_Error; }

private:
    friend class ReviewSdk;
    bool m_Done = false;
    std::string m_Error;
};

// What a successful request hands to the launch.
struct ReviewInfo {
    int64_t id = 0;
};

class ReviewSdk final : public StandIn {
public:
    static ReviewSdk& Instance();

    // The request's operation; on success `info` is filled when it completes.
    [[nodiscard]] std::shared_ptr<ReviewOperation> RequestReviewFlow(std::shared_ptr<ReviewInfo> info);
    [[nodiscard]] std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    // The error a step's setting names: "" for "ok"; a value that is no error name reads as "ok" with an
    // error line.
    [[nodiscard]] std::string Outcome(const std::string& key) const;

private:
    ReviewSdk();
    std::shared_ptr<ReviewOperation> Start(const std::string& step, std::shared_ptr<ReviewInfo> info);
    int64_t m_NextId = 1;
};

} // namespace Engine::Services
