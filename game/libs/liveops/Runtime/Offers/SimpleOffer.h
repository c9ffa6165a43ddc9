#pragma once
// An offer with a status in its saved data and, when it has one, a countdown to its end date on the game's
// wall clock. A countdown that is already over completes inside StartTimer.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Utils/Timer/TimerStatus.h"
#include "libs/liveops/Runtime/Offers/IOffer.h"
#include "libs/liveops/Runtime/Utils/DateConverter.h"

namespace Utils::Timer {
class TweenTimer;
}

namespace Common::OrvanLiveOps::Offers {

// A countdown to `end` (UTC) on the game's wall clock, ticking on game time; when `end` has passed,
// `onComplete` runs at once, before this returns, and there is no countdown.
[[nodiscard]] std::unique_ptr<Utils::Timer::TweenTimer>
StartCountdown(const Engine::DateTime& end, const std::function<void()>& onComplete,
               std::function<void(Utils::Timer::TimerStatus)> onTick);

class SimpleOffer final : public IOffer {
public:
    SimpleOffer(std::string key, bool hasTimer, int64_t endDate, std::function<void()> onComplete,
                std::function<void(Utils::Timer::TimerStatus)> onTimerTick, IOfferData* offerData);
    ~SimpleOffer() override;
    SimpleOffer(const SimpleOffer&) = delete;
    SimpleOffer& operator=(const SimpleOffer&) = delete;

    [[nodiscard]] std::string GetKey() const override { return m_Key; }
    [[nodiscard]] bool HasTimer() const override { return m_HasTimer; }
    // Restarts the countdown from the end date; nothing without a timer.
    void StartTimer() override;
    // Stops and forgets the countdown.
    void KillTimer() override;
    void SetOfferDto(OfferDto offerDto) override { m_OfferDto = std::move(offerDto); }
    [[nodiscard]] const std::optional<OfferDto>& GetOfferDto() const override { return m_OfferDto; }
    // Nothing without a data object.
    void SetStatus(int32_t status) override;
    [[nodiscard]] bool IsActive() const override { return Is(OfferStatus::Active); }
    [[nodiscard]] bool IsDenied() const override { return Is(OfferStatus::Denied); }
    [[nodiscard]] bool IsWasted() const override { return Is(OfferStatus::Wasted); }
    [[nodiscard]] bool IsBought() const override { return Is(OfferStatus::Bought); }
    void Dispose() override { KillTimer(); }

    // Calls the completion, when there is one.
    void OnTimerComplete();
    [[nodiscard]] bool TimerRuns() const { return m_TweenTimer != nullptr; }

private:
    [[nodiscard]] bool Is(int32_t status) const { return m_OfferData && m_OfferData->Status() == status; }

    std::unique_ptr<Utils::Timer::TweenTimer> m_TweenTimer;
    std::function<void()> m_OnComplete;
    std::function<void(Utils::Timer::TimerStatus)> m_OnTimerTick;
    int64_t m_EndDate = 0;
    std::string m_Key;
    Runtime::Utils::DateConverter m_DateConverter;
    bool m_HasTimer = false;
    std::optional<OfferDto> m_OfferDto;
    IOfferData* m_OfferData = nullptr;
};

class IOfferBuilder {
public:
    virtual ~IOfferBuilder() = default;
    virtual IOfferBuilder& WithKey(std::string key) = 0;
    virtual IOfferBuilder& WithTimer(int64_t endDate, std::function<void()> onComplete,
                                     std::function<void(Utils::Timer::TimerStatus)> onTimerTick) = 0;
    virtual IOfferBuilder& WithData(IOfferData* offerData) = 0;
    [[nodiscard]] virtual std::unique_ptr<IOffer> Build() = 0;
};

class OfferBuilder final : public IOfferBuilder {
public:
    OfferBuilder& WithKey(std::string key) override;
    OfferBuilder& WithTimer(int64_t endDate, std::function<void()> onComplete,
                            std::function<void(Utils::Timer::TimerStatus)> onTimerTick) override;
    OfferBuilder& WithData(IOfferData* offerData) override;
    [[nodiscard]] std::unique_ptr<IOffer> Build() override;

private:
    std::function<void()> m_OnComplete;
    std::function<void(Utils::Timer::TimerStatus)> m_OnTimerTick;
    int64_t m_EndDate = 0;
    std::string m_Key;
    Runtime::Utils::DateConverter m_DateConverter;
    bool m_HasTimer = false;
    IOfferData* m_OfferData = nullptr;
};

} // namespace Common::OrvanLiveOps::Offers
