/*
 * Runs an offer's countdown, passes its status on to the saved data object, and builds offers from
 * collected settings. StartTimer has StartCountdown turn the end date into remaining seconds,
 * which either completes at once or gives a timer for the offer to own. Completion and ticks
 * return through lambdas holding `this`, which is why the offer can't be copied. The end of a
 * countdown changes no status here; that is left to the completion handler.
 */
#include "libs/liveops/Runtime/Offers/SimpleOffer.h"

#include "Utils/Timer/RefSkipableTimer.h"
#include "Utils/Timer/TimeMaster.h"
#include "Utils/Timer/TweenTimer.h"

namespace Common::OrvanLiveOps::Offers {

// `offerData` is kept as a plain pointer and not owned: it may be null, otherwise it must outlive
// the offer.
SimpleOffer::SimpleOffer(std::string key, bool hasTimer, int64_t endDate, std::function<void()> onComplete,
                         std::function<void(Utils::Timer::TimerStatus)> onTimerTick, IOfferData* offerData)
    : m_OnComplete(std::move(onComplete)), m_OnTimerTick(std::move(onTimerTick)), m_EndDate(endDate),
      m_Key(std::move(key)), m_HasTimer(hasTimer), m_OfferData(offerData) {}

// Defined here because the header only forward-declares TweenTimer, and unique_ptr needs the full
// type to delete it.
SimpleOffer::~SimpleOffer() = default;

std::unique_ptr<Utils::Timer::TweenTimer>
StartCountdown(const Engine::DateTime& end, const std::function<void()>& onComplete,
               std::function<void(Utils::Timer::TimerStatus)> onTick) {
    const auto remaining = static_cast<float>((end - Utils::Timer::TimeMaster::UtcNow()).TotalSeconds());
    // Exactly 0 seconds left counts as over, so a timer is created only for a positive duration.
    if (!(remaining > 0)) {
        onComplete();
        return nullptr;
    }
    const Utils::Timer::RefSkipableTimer timer(remaining, Utils::Timer::TimeMaster::Now(), 0);
    return std::make_unique<Utils::Timer::TweenTimer>(timer, onComplete, std::move(onTick));
}

void SimpleOffer::StartTimer() {
    if (!m_HasTimer) {
        return;
    }
    // Stops a countdown still running from an earlier call, so two never run for one offer.
    KillTimer();
    m_TweenTimer = StartCountdown(
        m_DateConverter.UnixTimeStampToDateTime(m_EndDate),
        [this] {
            // The countdown is over: it is forgotten before the completion runs.
            const auto done = std::move(m_TweenTimer);
            // `done` keeps the timer alive until this handler returns. TimerRuns is already false
            // for the completion, and a KillTimer called from it does nothing.
            OnTimerComplete();
        },
        [this](Utils::Timer::TimerStatus status) {
            // Calling an empty std::function would throw, so a missing tick handler is skipped.
            if (m_OnTimerTick) {
                m_OnTimerTick(status);
            }
        });
}

void SimpleOffer::KillTimer() {
    if (!m_HasTimer || !m_TweenTimer) {
        return;
    }
    // Forget it first: a handler run by the kill must not reach a timer on its way out.
    auto timer = std::move(m_TweenTimer);
    timer->Kill();
}

void SimpleOffer::SetStatus(int32_t status) {
    if (m_OfferData) {
        m_OfferData->SetStatus(status);
    }
}

void SimpleOffer::OnTimerComplete() {
    if (m_OnComplete) {
        m_OnComplete();
    }
}

OfferBuilder& OfferBuilder::WithKey(std::string key) {
    m_Key = std::move(key);
    return *this;
}

OfferBuilder& OfferBuilder::WithTimer(int64_t endDate, std::function<void()> onComplete,
                                      std::function<void(Utils::Timer::TimerStatus)> onTimerTick) {
    m_EndDate = endDate;
    m_OnComplete = std::move(onComplete);
    m_OnTimerTick = std::move(onTimerTick);
    // Set only here: an offer built without this step ignores StartTimer and KillTimer.
    m_HasTimer = true;
    return *this;
}

OfferBuilder& OfferBuilder::WithData(IOfferData* offerData) {
    m_OfferData = offerData;
    return *this;
}

std::unique_ptr<IOffer> OfferBuilder::Build() {
    // The settings are copied, not moved, so the builder can build again; such offers share one
    // data object.
    return std::make_unique<SimpleOffer>(m_Key, m_HasTimer, m_EndDate, m_OnComplete, m_OnTimerTick,
                                         m_OfferData);
}

} // namespace Common::OrvanLiveOps::Offers
