#pragma once
// What the animation queue plays: something that starts when asked, says when it is complete, and can
// be cancelled. The key, when there is one, lets queued animations be counted and cancelled.
#include <cstdint>
#include <optional>
#include <string>

namespace Core::Animation {

class IVelkaAnimation {
public:
    virtual ~IVelkaAnimation() = default;
    virtual void SetId(int32_t id) = 0;
    [[nodiscard]] virtual int32_t Id() const = 0;
    [[nodiscard]] virtual std::optional<std::string> Key() const = 0;
    [[nodiscard]] virtual bool IsComplete() const = 0;
    virtual void Animate() = 0;
    [[nodiscard]] virtual float GetDuration() const = 0;
    // Run after the queue has seen the animation complete.
    virtual void CompleteActions() = 0;
    virtual void Cancel() = 0;
};

// Only animations that can be marked complete at once can be cancelled while they play.
class IVelkaCancelable {
public:
    virtual ~IVelkaCancelable() = default;
    virtual void ForceComplete() = 0;
};

} // namespace Core::Animation
