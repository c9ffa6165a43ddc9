/*
 * Plays the part of an ad SDK inside the game: calls are recorded, outcomes are read from named
 * settings, and answers come back through the registered callbacks. An ad goes from LoadAd to
 * FinishLoad, then ShowAd, EndShow and DeliverEnd, with one unit held per format. Answers are
 * queued through ServiceCallbacks and do not run inside the call that caused them. Each queued
 * answer carries the session number it was made in, and Reset raises that number so that answers
 * still pending are dropped.
 */
#include "engine/services/AdsSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/services/StandInOverlay.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Services {

namespace {

constexpr const char* kTemplate = "Templates/StandIn/Ads.json";
constexpr double kMaxSeconds = 86400;

// Built on first use, so the template is not touched during static initialisation.
StandInOverlay& Overlay() {
    static StandInOverlay overlay(kTemplate);
    return overlay;
}

const char* FormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded" : "interstitial";
}

const bool g_ResetOnShutdown = [] {
    Application::shutdown().Connect([] { AdsSdk::Instance().Reset(); });
    return true;
}();

} // namespace

AdsSdk::AdsSdk() : StandIn("AdsSdk", kFile) {}

AdsSdk& AdsSdk::Instance() {
    (void)g_ResetOnShutdown;
    static AdsSdk sdk;
    return sdk;
}

// Start of a format's setting names, as in "rewarded.load_seconds" or "interstitial.fill".
std::string AdsSdk::Prefix(AdFormat format) const {
    return std::string(FormatName(format)) + ".";
}

// An empty function is recorded but not kept. A callback added after the report has gone out waits
// for the next report.
void AdsSdk::AddInitializedCallback(std::function<void()> callback) {
    Record("AddInitializedCallback");
    if (callback) {
        m_OnInitialized.push_back(std::move(callback));
    }
}

void AdsSdk::SetSdkKey(const std::string& key) {
    Record("SetSdkKey", {{"key", Masked(key)}});
}

void AdsSdk::SetHasUserConsent(bool granted) {
    Record("SetHasUserConsent", {{"granted", granted}});
}

// Calls made while a report is pending are recorded and otherwise ignored. A call after the report
// starts another one.
void AdsSdk::InitializeSdk() {
    const std::string mode = Text("init.mode", "report");
    Record("InitializeSdk", {{"mode", mode}});
    if (m_Initializing) {
        return;
    }
    if (mode == "never") {
        // The report never comes: the game waits as it would for an SDK that hangs.
        m_Initializing = true;
        return;
    }
    m_Initializing = true;
    const uint64_t session = m_Session;
    ServiceCallbacks::AfterSeconds(Number("init.delay_seconds", 0, 0, kMaxSeconds), [this, session] {
        if (session == m_Session) {
            Report();
        }
    });
}

void AdsSdk::Report() {
    // Both flags change before the callbacks run, so a callback already sees the SDK as
    // initialised.
    m_Initializing = false;
    m_Initialized = true;
    Record("OnSdkInitialized", {{"country_code", CountryCode()}});
    // The list is moved out first, so a callback may register another without disturbing the loop.
    // The clear is needed because a moved-from vector has no guaranteed contents.
    auto callbacks = std::move(m_OnInitialized);
    m_OnInitialized.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

void AdsSdk::SetInterstitialCallbacks(InterstitialCallbacks callbacks) {
    Record("SetInterstitialCallbacks");
    m_Interstitial = std::move(callbacks);
}

void AdsSdk::SetRewardedCallbacks(RewardedCallbacks callbacks) {
    Record("SetRewardedCallbacks");
    m_Rewarded = std::move(callbacks);
}

AdsSdk::Unit& AdsSdk::UnitOf(AdFormat format) {
    return format == AdFormat::Rewarded ? m_RewardedUnit : m_InterstitialUnit;
}

const AdsSdk::Unit& AdsSdk::UnitOf(AdFormat format) const {
    return format == AdFormat::Rewarded ? m_RewardedUnit : m_InterstitialUnit;
}

void AdsSdk::LoadAd(AdFormat format, const std::string& unit) {
    Record("LoadAd", {{"format", FormatName(format)}, {"unit", Masked(unit)}});
    Unit& state = UnitOf(format);
    // Each format holds one unit. Asking for another replaces the state, including an ad that was
    // loaded; when the old load finishes, FinishLoad sees a different id and drops it.
    if (state.id != unit) {
        state = Unit{unit};
    }
    // A load in flight, or an ad loaded already: the SDK keeps the one it has.
    if (state.loading || state.ready) {
        return;
    }
    state.loading = true;
    const uint64_t session = m_Session;
    ServiceCallbacks::AfterSeconds(Number(Prefix(format) + "load_seconds", 0, 0, kMaxSeconds),
                                   [this, session, format, unit] {
                                       if (session == m_Session) {
                                           FinishLoad(format, unit);
                                       }
                                   });
}

// Settles a load as a network error, no fill or success, and tells the callback of that format.
void AdsSdk::FinishLoad(AdFormat format, const std::string& unit) {
    Unit& state = UnitOf(format);
    if (state.id != unit || !state.loading) {
        return;
    }
    // Cleared before any callback, so a failure handler can call LoadAd again at once and have it
    // accepted.
    state.loading = false;
    int& failed = format == AdFormat::Rewarded ? m_RewardedLoadFailures : m_InterstitialLoadFailures;
    const auto failures = static_cast<int>(Number(Prefix(format) + "load_failures", 0, 0, 1e6));
    // The first load_failures loads of a format fail, whatever the unit. With a setting of 2,
    // loads one and two fail as the counter goes 0, 1, 2, and the third goes on to the fill check.
    // A no-fill result does not move the counter.
    const bool networkError = failed < failures;
    if (networkError || !Flag(Prefix(format) + "fill", true)) {
        failed += networkError ? 1 : 0;
        // The rewarded callback carries the SDK's message, the interstitial one its error code.
        const std::string why = format == AdFormat::Rewarded ? (networkError ? "Network error" : "No fill")
                                                             : (networkError ? "-1009" : "204");
        Record("OnAdLoadFailed", {{"format", FormatName(format)}, {"error", why}});
        if (format == AdFormat::Rewarded && m_Rewarded.loadFailed) {
            m_Rewarded.loadFailed(unit, why);
        } else if (format == AdFormat::Interstitial && m_Interstitial.loadFailed) {
            m_Interstitial.loadFailed(unit, why);
        }
        return;
    }
    // Set before the callback, so a handler may show the ad straight away.
    state.ready = true;
    const AdInfo info{"", unit, Text(Prefix(format) + "network", "StandInNetwork"),
                      Number(Prefix(format) + "revenue", 0.01, 0, 1e6)};
    Record("OnAdLoaded", {{"format", FormatName(format)}});
    auto& loaded = format == AdFormat::Rewarded ? m_Rewarded.loaded : m_Interstitial.loaded;
    if (loaded) {
        loaded(unit, info);
    }
}

bool AdsSdk::IsReady(AdFormat format, const std::string& unit) const {
    const Unit& state = UnitOf(format);
    return state.ready && state.id == unit;
}

// Either starts a show or queues a display failure. Everything the callbacks need is captured by
// value, because the unit's state may have changed by the time they run.
void AdsSdk::ShowAd(AdFormat format, const std::string& unit, const std::string& placement) {
    Unit& state = UnitOf(format);
    // An ad already on screen makes any second show not ready, even for a loaded unit.
    const bool ready = IsReady(format, unit) && !m_IsShowing;
    const std::string outcome =
        Text(Prefix(format) + "outcome", format == AdFormat::Rewarded ? "reward" : "close");
    Record("ShowAd", {{"format", FormatName(format)}, {"placement", placement}, {"ready", ready}});
    AdInfo info{placement, unit, Text(Prefix(format) + "network", "StandInNetwork"),
                Number(Prefix(format) + "revenue", 0.01, 0, 1e6)};
    const uint64_t session = m_Session;
    if (!ready || outcome == "display_failed") {
        // A display failure uses up the loaded ad, while a show that was not ready leaves the
        // unit's state as it was.
        if (ready) {
            state.ready = false;
        }
        const std::string why = ready ? "Display failed" : "Ad not ready";
        ServiceCallbacks::AfterFrames(0, [this, session, format, unit, info, why] {
            if (session != m_Session) {
                return;
            }
            Record("OnAdDisplayFailed", {{"format", FormatName(format)}, {"error", why}});
            auto& failed =
                format == AdFormat::Rewarded ? m_Rewarded.displayFailed : m_Interstitial.displayFailed;
            if (failed) {
                failed(unit, why, info);
            }
        });
        return;
    }
    // Showing consumes the ad, so the unit needs a new LoadAd before it can be shown again.
    state.ready = false;
    m_IsShowing = true;
    // Each show gets its own number, which the timer below passes to EndShow. If show 4 is closed
    // early and show 5 has begun, the timer of show 4 finds 5 and does nothing.
    m_Showing = Showing{format, unit, info, outcome, ++m_Shows};
    ShowPlaceholder(true);
    ServiceCallbacks::AfterFrames(0, [this, session, format, unit, info] {
        if (session != m_Session) {
            return;
        }
        Record("OnAdDisplayed", {{"format", FormatName(format)}, {"revenue", info.Revenue}});
        if (format == AdFormat::Rewarded && m_Rewarded.displayed) {
            m_Rewarded.displayed(unit, info);
        }
        auto& paid = format == AdFormat::Rewarded ? m_Rewarded.revenuePaid : m_Interstitial.revenuePaid;
        if (paid) {
            paid(unit, info);
        }
    });
    const uint64_t show = m_Shows;
    ServiceCallbacks::AfterSeconds(Number(Prefix(format) + "length_seconds", 3, 0, kMaxSeconds),
                                   [this, session, show] {
                                       if (session == m_Session) {
                                           EndShow(show, false);
                                       }
                                   });
}

bool AdsSdk::IsShowing() const {
    return m_IsShowing;
}

// Ends the ad as closed by the player, in which case DeliverEnd gives no reward.
void AdsSdk::CloseShownAd() {
    if (m_IsShowing) {
        Record("CloseClicked");
        EndShow(m_Showing.show, true);
    }
}

void AdsSdk::EndShow(uint64_t show, bool closedByPlayer) {
    if (!m_IsShowing || show != m_Showing.show) {
        return;
    }
    m_IsShowing = false;
    ShowPlaceholder(false);
    // Copied because m_IsShowing is already false: a new ShowAd could overwrite m_Showing before
    // the answer is delivered.
    const Showing showing = m_Showing;
    const uint64_t session = m_Session;
    // A click ends the ad inside the frame: the SDK answers at the next frame start, as always.
    ServiceCallbacks::AfterFrames(0, [this, session, showing, closedByPlayer] {
        if (session == m_Session) {
            DeliverEnd(showing, closedByPlayer);
        }
    });
}

// Turns the outcome into callbacks. A rewarded ad that ran its length sends one reward for
// "reward", two for "reward_twice" and none for other outcomes, then hidden. "never_return" sends
// nothing at all, for either format, so the game gets no sign that the ad ended.
void AdsSdk::DeliverEnd(const Showing& showing, bool closedByPlayer) {
    const char* format = FormatName(showing.format);
    if (showing.outcome == "never_return") {
        Record("NoReturn", {{"format", format}});
        return;
    }
    if (showing.format == AdFormat::Rewarded && !closedByPlayer &&
        (showing.outcome == "reward" || showing.outcome == "reward_twice")) {
        for (int i = showing.outcome == "reward_twice" ? 2 : 1; i > 0; --i) {
            Record("OnAdReceivedReward", {{"format", format}, {"placement", showing.info.Placement}});
            if (m_Rewarded.rewardReceived) {
                m_Rewarded.rewardReceived(showing.unit, showing.info);
            }
        }
    }
    Record("OnAdHidden", {{"format", format}, {"placement", showing.info.Placement}});
    auto& hidden = showing.format == AdFormat::Rewarded ? m_Rewarded.hidden : m_Interstitial.hidden;
    if (hidden) {
        hidden(showing.unit, showing.info);
    }
}

void AdsSdk::ShowPlaceholder(bool shown) {
    auto& overlay = Overlay();
    overlay.SetShown("Placeholder", shown);
    if (shown) {
        // The handler is connected each time the placeholder appears. A late click is harmless,
        // since CloseShownAd acts only while an ad is showing.
        overlay.OnClick(
            "Placeholder/Close", [this] { CloseShownAd(); }, m_CloseClick);
    }
}

void AdsSdk::SetBannerCallbacks(BannerCallbacks callbacks) {
    Record("SetBannerCallbacks");
    m_Banner = std::move(callbacks);
}

void AdsSdk::CreateBanner(const std::string& unit, const std::string& position) {
    // Read now and captured, so the recorded fill and the answer a frame later agree even if the
    // setting changes in between.
    const bool fill = Flag("banner.fill", true);
    Record("CreateBanner", {{"unit", Masked(unit)}, {"position", position}, {"fill", fill}});
    m_BannerUnit = unit;
    const uint64_t session = m_Session;
    ServiceCallbacks::AfterFrames(0, [this, session, unit, fill] {
        if (session != m_Session) {
            return;
        }
        Record(fill ? "OnBannerLoaded" : "OnBannerLoadFailed");
        if (fill && m_Banner.loaded) {
            m_Banner.loaded(unit, AdInfo{"", unit, Text("banner.network", "StandInNetwork"), 0});
        } else if (!fill && m_Banner.loadFailed) {
            m_Banner.loadFailed(unit, "204");
        }
    });
}

void AdsSdk::SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) {
    Record("SetBannerBackgroundColor", {{"unit", Masked(unit)}, {"rgba", {r, g, b, a}}});
}

void AdsSdk::ShowBanner(const std::string& unit) {
    Record("ShowBanner", {{"unit", Masked(unit)}});
    // The empty check matters before any CreateBanner, when an empty unit would otherwise match
    // the empty m_BannerUnit.
    if (unit != m_BannerUnit || m_BannerUnit.empty()) {
        return;
    }
    m_BannerShown = true;
    PlaceBanner();
    // The strip follows the screen's size.
    m_BannerFrame = Application::Phase(FramePhase::FrameStart).Connect([this] { PlaceBanner(); });
}

void AdsSdk::HideBanner(const std::string& unit) {
    Record("HideBanner", {{"unit", Masked(unit)}});
    if (unit != m_BannerUnit) {
        return;
    }
    m_BannerShown = false;
    // The frame hook must go too, because PlaceBanner reactivates an inactive strip and would
    // bring the banner back at the next frame start.
    m_BannerFrame.Disconnect();
    Overlay().SetShown("Banner", false);
}

void AdsSdk::PlaceBanner() {
    Object* strip = Overlay().Child("Banner");
    auto* rect = strip ? strip->GetComponent<UI::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    const float dpi = Screen::dpi();
    // Density-independent units to pixels: 50 dp at 320 dpi is 100 pixels. An unknown dpi gives a
    // height of 0.
    const float pixels = dpi > 0 ? AdaptiveBannerHeightDp() * dpi / 160.0f : 0.0f;
    if (rect->sizeDelta().y != pixels) {
        rect->SetSizeDelta({0, pixels});
    }
    if (!strip->activeSelf()) {
        strip->SetActive(true);
    }
}

// Banner height in dp: 90 for widths above 720 dp, otherwise 50, capped at 15% of the screen's
// height. A 1600x900 screen at 320 dpi is 800 by 450 dp, so 90 is cut to 67.5. A negative width
// stands for the full screen width.
float AdsSdk::AdaptiveBannerHeightDp(float widthDp) const {
    const float dpi = Screen::dpi();
    if (!(dpi > 0)) {
        return 0;
    }
    if (widthDp < 0) {
        widthDp = static_cast<float>(Screen::width()) * 160.0f / dpi;
    }
    const float screenHeightDp = static_cast<float>(Screen::height()) * 160.0f / dpi;
    const float height = widthDp > 720.0f ? 90.0f : 50.0f;
    // The default of -1 marks the setting as absent, so a configured 0 still counts. A configured
    // height skips the cap.
    const double configured = Number("banner.height_dp", -1, 0, 1000);
    return configured >= 0 ? static_cast<float>(configured) : std::fmin(height, 0.15f * screenHeightDp);
}

std::string AdsSdk::CountryCode() const {
    return Text("country_code", "US");
}

void AdsSdk::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
}

// Returns to the state before initialisation, with callbacks, loaded units and failure counts
// gone.
void AdsSdk::Reset() {
    // Raising the number, rather than setting it back to zero, is what tells answers queued
    // earlier apart from those of the new session.
    ++m_Session;
    m_Initialized = false;
    m_Initializing = false;
    m_OnInitialized.clear();
    m_Interstitial = {};
    m_Rewarded = {};
    m_Banner = {};
    m_InterstitialUnit = {};
    m_RewardedUnit = {};
    m_RewardedLoadFailures = 0;
    m_InterstitialLoadFailures = 0;
    m_Showing = {};
    m_IsShowing = false;
    m_BannerUnit.clear();
    m_BannerShown = false;
    m_CloseClick.Disconnect();
    m_BannerFrame.Disconnect();
}

} // namespace Engine::Services
