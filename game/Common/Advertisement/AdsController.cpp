/*
 * Takes ads from start-up to payout. PreInit requests the balance asset, Init reads it, fills the
 * keys and starts the SDK, and the SDK's initialised notice registers the callbacks and begins the
 * first loads. After that the callbacks keep the cycle going: a closed or undisplayable ad loads
 * the next one, and a failed load is tried again later. A show request leaves its callback and
 * place in members, one pair per format, and the SDK callbacks read them to report the result.
 * Both formats share one saved volume. If debug mode is on at Init, the SDK is not started and
 * shows go to the scene's dummy window.
 */
#include "Common/Advertisement/AdsController.h"

#include <exception>
#include <memory>

#include "App/Core/SceneManagers/StartScene/Phases/StartAdsPhase.h"
#include "Common/Advertisement/IAdsProfile.h"
#include "Common/Advertisement/IAdsWindowController.h"
#include "Common/Advertisement/Interstitial/InterstitialController.h"
#include "Common/Advertisement/KeyMasterHolder.h"
#include "Common/Balance/IBalanceReader.h"
#include "Common/Internet/NoInternetController.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "Utils/Timer/TweenTimer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Common::Advertisement::AdBalanceDto;
using Common::Advertisement::AdsController;

// The quoted names are how reflection knows these fields, and they differ from the member names.
// Renaming a member leaves them alone, while changing a string changes the name the field is found
// by.
DIGSITE_TYPE(Common::Advertisement::AdBalanceDto, "Common.Advertisement.AdBalanceDto")
    .Field("ads_interstitial_enabled", &AdBalanceDto::AdsInterstitialEnabled)
    .Field("banner_enabled", &AdBalanceDto::BannerEnabled)
    .Field("ads_interstitial_first_launch_from_task", &AdBalanceDto::AdsInterstitialFirstLaunchFromTask)
    .Field("ads_interstitial_cooldown", &AdBalanceDto::AdsInterstitialCooldown)
    .Field("ads_interstitial_taps", &AdBalanceDto::AdsInterstitialTaps)
    .Field("disable_interstitial_by_old_purchases", &AdBalanceDto::DisableInterstitialByOldPurchases)
    .Field("sdk_loading_delay", &AdBalanceDto::SdkLoadingDelay);

DIGSITE_TYPE(Common::Advertisement::IAdsProfile, "Common.Advertisement.IAdsProfile");
DIGSITE_TYPE(Common::Advertisement::IAdsWindowController, "Common.Advertisement.IAdsWindowController");

// The injected members start null or empty, and the methods test them before use, so a container
// without a profile or a balance reader leaves the controller working on defaults.
DIGSITE_TYPE(Common::Advertisement::AdsController, "Common.Advertisement.AdsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartAdsPhase>(-20))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_IsDebug", &AdsController::m_IsDebug)
    .Field("m_BalanceReader", &AdsController::m_BalanceReader, Tessel::Inject{})
    .Field("m_AssetLoader", &AdsController::m_AssetLoader, Tessel::Inject{})
    .Field("m_Profile", &AdsController::m_Profile, Tessel::Inject{});

namespace Common::Advertisement {

namespace {

using Engine::Services::AdFormat;
using Engine::Services::AdInfo;
using Engine::Services::AdsSdk;

// Unit ids are never logged whole.
std::string Shortened(const std::string& unit) {
    // A nine-character id "abcdefghi" is logged as "abcd...". With four characters or fewer the
    // prefix would be the whole id, so those go through Masked.
    return unit.size() > 4 ? unit.substr(0, 4) + "..." : Engine::Services::Masked(unit);
}

bool HasInternet() {
    return Common::Internet::NoInternetController::HasInternet();
}

} // namespace

AdsController::AdsController() : m_BalanceKey(kBalanceKey) {}
// Defined here because the header only forward-declares TweenTimer, and destroying the unique_ptr
// that holds one needs the complete type.
AdsController::~AdsController() = default;

Korvex::OperationStatus AdsController::PreInit() {
    if (m_AssetLoader) {
        // This only requests the asset. ReadBalance, reached from Initing, takes the text and
        // settles for default values if it has not loaded by then.
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TextAsset>(m_BalanceKey);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus AdsController::Initing() {
    Init();
    if (m_IsDebug) {
        Engine::Debug::LogError("[AdsController] debug mode is on");
    }
    return Korvex::OperationStatus::Success();
}

// The order matters: the balance and the keys must be in place before the SDK starts, because
// OnSdkInitialized reads AdsInterstitialEnabled and the first loads take their unit ids from
// m_Keys.
void AdsController::Init() {
    Engine::DontDestroyOnLoad(&gameObject());
    // The lambda captures a bare this, so it relies on the connection being held by m_SceneLoaded,
    // a member that ends together with the controller.
    m_SceneLoaded = Engine::SceneManager::sceneLoaded().Connect(
        [this](Engine::Scene&, Engine::LoadSceneMode) { FindWindowController(); });
    ReadBalance();
    m_Keys.AppID = KeyMasterHolder::AdsSdkKey();
    m_Keys.RewardUnit = KeyMasterHolder::AdsRewardedUnit();
    m_Keys.InterstitioalUnit = KeyMasterHolder::AdsInterstitialUnit();
    // Set ahead of the debug return, so debug mode counts as initialised too although no SDK call
    // follows.
    m_IsSdkInitialized = true;
    if (m_IsDebug) {
        return;
    }
    auto& sdk = AdsSdk::Instance();
    // Added before InitializeSdk, so that a notice raised during that call is not missed. It holds
    // a Ref because the notice may come after the controller is gone.
    sdk.AddInitializedCallback([self = Engine::Ref<AdsController>(this)] {
        if (AdsController* controller = self.Get()) {
            controller->OnSdkInitialized();
        }
    });
    // Key and consent are handed over first, since the start call itself takes no arguments.
    sdk.SetSdkKey(m_Keys.AppID);
    sdk.SetHasUserConsent(true);
    sdk.InitializeSdk();
}

void AdsController::ReadBalance() {
    // Starting from a fresh record means each early exit below leaves defaults, not values from an
    // earlier read: interstitials and banner off, all numbers 0.
    m_Balance = AdBalanceDto{};
    if (!m_AssetLoader || !m_AssetLoader->IsAssetLoad<Engine::Assets::TextAsset>(m_BalanceKey)) {
        Engine::Debug::LogError("ads balance not loaded");
        return;
    }
    auto text = m_AssetLoader->LoadSync<Engine::Assets::TextAsset>(m_BalanceKey);
    // A missing text object becomes an empty string, which is still passed to the reader. The
    // defaults are replaced only if the reader returns a result.
    const std::string json = text.IsExist() && text.Object() ? text.Object()->text() : std::string();
    if (m_BalanceReader) {
        if (auto read = m_BalanceReader->Deserialize<AdBalanceDto>(json); read.IsExist()) {
            m_Balance = read.Object();
        }
    }
    // m_Balance holds plain flags and numbers, so nothing the controller keeps refers to the asset
    // once it is unloaded.
    m_AssetLoader->UnloadAsset(m_BalanceKey);
}

// Each format's callbacks are registered before its first load, so that the result of that load
// reaches them. Interstitials are set up here only if the balance enables them; rewarded ads do
// not depend on the balance.
void AdsController::OnSdkInitialized() {
    m_IsSdkInitialized = true;
    m_IsSdkFullyInitialized = true;
    if (m_Balance.AdsInterstitialEnabled) {
        RegisterInterstitialCallbacks();
        LoadInterstitial();
    }
    RegisterRewardedCallbacks();
    LoadRewardedAd();
}

void AdsController::RegisterInterstitialCallbacks() {
    // The callbacks are handed to the SDK instance, which the controller does not own, so they
    // capture a Ref. Those that need the controller ask Get() first and leave it alone when that
    // is null.
    const Engine::Ref<AdsController> self(this);
    Engine::Services::InterstitialCallbacks callbacks;
    callbacks.loaded = [](const std::string&, const AdInfo&) {
        Engine::Debug::Log("Interstitial ad loaded");
    };
    callbacks.loadFailed = [self](const std::string&, const std::string& code) {
        Engine::Debug::Log(Engine::Format(
            "Interstitial ad failed to load. We recommend re-trying in 3 seconds; errorCode {0}", code));
        if (AdsController* c = self.Get()) {
            // There is no limit on attempts: while loads keep failing, each failure starts another
            // wait of kReloadDelay, 3 seconds, and then another load.
            c->StartCoroutine(c->LoadAfterDelay(false));
        }
    };
    callbacks.displayFailed = [self](const std::string&, const std::string& code, const AdInfo&) {
        Engine::Debug::Log(Engine::Format(
            "Interstitial ad failed to display. We recommend loading the next ad; errorCode {0}", code));
        // The request's callback is not run for an ad that could not be displayed. Only the volume
        // and the return hook are dealt with, as after a closed ad.
        if (AdsController* c = self.Get()) {
            c->LoadInterstitial();
            c->RestoreVolume();
            Raise(c->OnSomeAdReturnScreen);
        }
    };
    // For an interstitial, closing is what counts as success, so the request's callback is run
    // from here. A rewarded ad pays out from its own notice instead.
    callbacks.hidden = [self](const std::string&, const AdInfo&) {
        Engine::Debug::Log("Interstitial ad is hidden. Pre-load the next ad");
        AdsController* c = self.Get();
        if (!c) {
            return;
        }
        c->LoadInterstitial();
        if (c->m_InterstitialCallback) {
            // A copy: the callback may ask for the next interstitial.
            AdsCallback callback = c->m_InterstitialCallback;
            callback(AdsOutputParams{true, c->m_InterstitialPlace});
        }
        // The callback is the caller's code and may have destroyed the controller, so the Ref is
        // asked again before any member is touched.
        if ((c = self.Get())) {
            c->RestoreVolume();
            Raise(c->OnSomeAdReturnScreen);
        }
    };
    callbacks.revenuePaid = [self](const std::string&, const AdInfo& info) {
        if (AdsController* c = self.Get()) {
            c->m_InterstitialRevenue.Invoke(RevenueEvent{AdAnalyticsFormat::kInterstitial, info});
        }
    };
    AdsSdk::Instance().SetInterstitialCallbacks(std::move(callbacks));
}

void AdsController::RegisterRewardedCallbacks() {
    const Engine::Ref<AdsController> self(this);
    Engine::Services::RewardedCallbacks callbacks;
    callbacks.loaded = [self](const std::string&, const AdInfo&) {
        Engine::Debug::Log("ADS >>> Rewarded видео скачано!");
        if (AdsController* c = self.Get()) {
            c->m_OnRewardedAdAvailableChange.Invoke(true);
        }
    };
    callbacks.loadFailed = [self](const std::string&, const std::string& message) {
        Engine::Debug::Log("ADS >>> Rewarded видео не смогло скачаться: " + message);
        if (AdsController* c = self.Get()) {
            c->StartCoroutine(c->LoadAfterDelay(true));
        }
    };
    callbacks.displayFailed = [self](const std::string& unit, const std::string& message, const AdInfo&) {
        Engine::Debug::Log(Engine::Format("Rewarded ad failed to display. We recommend loading the next ad; "
                                          "adUnitId {0}; errorCode {1}",
                                          Shortened(unit), message));
        if (AdsController* c = self.Get()) {
            c->LoadRewardedAd();
            c->RestoreVolume();
            Raise(c->OnSomeAdReturnScreen);
            // Unlike a failed interstitial, this also opens the scene's error window, if it has
            // one. The reward callback is not run.
            if (IAdsWindowController* windows = c->WindowController()) {
                windows->ShowErrorWindow();
            }
        }
    };
    callbacks.displayed = [](const std::string&, const AdInfo&) {};
    callbacks.clicked = [](const std::string&, const AdInfo&) {};
    // Closing says nothing about the reward. An ad closed without a reward notice passes through
    // here and grants nothing.
    callbacks.hidden = [self](const std::string& unit, const AdInfo&) {
        Engine::Debug::Log(
            Engine::Format("Rewarded ad is hidden. Pre-load the next ad; adUnitId = {0}", Shortened(unit)));
        if (AdsController* c = self.Get()) {
            c->LoadRewardedAd();
            c->RestoreVolume();
            Raise(c->OnSomeAdReturnScreen);
        }
    };
    callbacks.rewardReceived = [self](const std::string& unit, const AdInfo&) {
        Engine::Debug::Log(Engine::Format(
            "Rewarded ad was displayed and user should receive the reward; adUnitId = {0}", Shortened(unit)));
        AdsController* c = self.Get();
        if (!c) {
            return;
        }
        c->RestoreVolume();
        // One payout per shown ad: the request's callback is spent once it has run.
        AdsCallback callback = std::move(c->m_RewardedCallback);
        // A moved-from std::function may still hold something, so it is emptied explicitly. This
        // happens before the callback runs, because clearing it afterwards would wipe out a new
        // request made from inside the callback.
        c->m_RewardedCallback = nullptr;
        if (callback) {
            callback(AdsOutputParams{true, c->m_RewardedPlace});
        } else {
            // Also reached when ShowRewardedInstance was given no callback and none was pending.
            // OnRewardedAdShown is raised below all the same.
            Engine::Debug::LogWarning(
                "[AdsController] a reward notice with no request waiting: nothing granted");
        }
        // Asked again for the same reason as after the interstitial callback: the payout may have
        // ended the controller.
        if ((c = self.Get())) {
            Raise(c->OnRewardedAdShown);
        }
    };
    callbacks.revenuePaid = [self](const std::string&, const AdInfo& info) {
        if (AdsController* c = self.Get()) {
            c->m_RewardedRevenue.Invoke(RevenueEvent{AdAnalyticsFormat::kRewarded, info});
        }
    };
    AdsSdk::Instance().SetRewardedCallbacks(std::move(callbacks));
}

// Started by the loadFailed callbacks, with true for rewarded and false for interstitial. The flag
// is passed by value, so it is still valid when the coroutine resumes after the wait.
Engine::Routine AdsController::LoadAfterDelay(bool rewarded) {
    co_await Engine::WaitForSeconds{kReloadDelay};
    if (rewarded) {
        LoadRewardedAd();
    } else {
        LoadInterstitial();
    }
}

// Serves the first load, the follow-up after an ad and the retry alike. It does not check whether
// an ad is already loaded or loading.
void AdsController::LoadInterstitial() {
    AdsSdk::Instance().LoadAd(AdFormat::Interstitial, m_Keys.InterstitioalUnit);
}

void AdsController::LoadRewardedAd() {
    Engine::Debug::Log("ADS >>> Rewarded видео начало загружаться!");
    AdsSdk::Instance().LoadAd(AdFormat::Rewarded, m_Keys.RewardUnit);
}

// Debug mode answers before the SDK is asked.
bool AdsController::IsInterstitialAdReady() const {
    return m_IsDebug || AdsSdk::Instance().IsReady(AdFormat::Interstitial, m_Keys.InterstitioalUnit);
}

bool AdsController::IsRewardedAdReady() const {
    return m_IsDebug || AdsSdk::Instance().IsReady(AdFormat::Rewarded, m_Keys.RewardUnit);
}

void AdsController::MuteForAd() {
    // A second show while an ad holds the volume keeps the volume from before the first.
    if (!m_VolumeHeld) {
        // With the listener at 0.8, the first show saves 0.8 and sets 0. Without the flag, a
        // second show would save that 0, and RestoreVolume would then leave the game silent.
        m_SavedVolume = Engine::AudioListener::volume();
        m_VolumeHeld = true;
    }
    Engine::AudioListener::SetVolume(0);
}

// May run twice for one rewarded ad, on the reward and again on closing. The second call sets the
// same saved value again.
void AdsController::RestoreVolume() {
    Engine::AudioListener::SetVolume(m_SavedVolume);
    m_VolumeHeld = false;
}

// Hooks are optional, and calling an empty std::function throws std::bad_function_call, so the
// four public hooks are raised through this test.
void AdsController::Raise(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

void AdsController::ShowInterstitial(AdsCallback callback, const AdsInputParams& input) {
    if (m_IsDebug) {
        // The callback and the place are copied into the closure, because input is a reference
        // that may be gone by the time the window closes. This branch comes before the internet
        // check, so the dummy window does not need a connection.
        ShowDummyWindow("", [self = Engine::Ref<AdsController>(this), callback, place = input.Place] {
            if (AdsController* c = self.Get()) {
                c->m_InterstitialRevenue.Invoke(RevenueEvent{AdAnalyticsFormat::kInterstitial, AdInfo{}});
            }
            if (callback) {
                callback(AdsOutputParams{true, place});
            }
        });
        return;
    }
    // Offline the request is dropped: no callback is run or stored and no hook is raised.
    if (!HasInternet()) {
        return;
    }
    // With no ad ready, a load is requested and readiness is asked again straight away, without
    // waiting. An ad that arrives later is not shown for this request.
    if (!IsInterstitialAdReady()) {
        LoadInterstitial();
    }
    m_InterstitialPlace = input.Place;
    if (IsInterstitialAdReady()) {
        MuteForAd();
        AdsSdk::Instance().ShowAd(AdFormat::Interstitial, m_Keys.InterstitioalUnit, input.Place);
        Raise(OnSomeAdCatchScreen);
    }
    m_InterstitialCallback = std::move(callback);
    LoadInterstitial();
    Raise(OnInterstitialAdShown);
}

void AdsController::ShowRewardedVideo(AdsCallback callback, const AdsInputParams& input) {
    Engine::Debug::Log("NoInternetController.HasInternet");
    if (!HasInternet()) {
        if (IAdsWindowController* windows = WindowController()) {
            windows->ShowErrorWindow();
        }
        return;
    }
    Engine::Debug::Log("NoInternetController.HasInternet");
    const Engine::Ref<AdsController> self(this);
    // No SDK callback will arrive in debug mode, so the closing handler does the bookkeeping
    // itself: pacing restart, view count, and a revenue event with an empty AdInfo.
    if (m_IsDebug) {
        ShowDummyWindow("", [self, callback, place = input.Place] {
            if (AdsController* c = self.Get()) {
                if (auto* pacing = c->Pacing()) {
                    pacing->StartNewTimeToShowTimer();
                }
                if (c->Profile()) {
                    c->Profile()->IncreaseAddViews();
                }
                c->m_RewardedRevenue.Invoke(RevenueEvent{AdAnalyticsFormat::kRewarded, AdInfo{}});
            }
            if (callback) {
                callback(AdsOutputParams{true, place});
            }
        });
        return;
    }
    // The wrapper restarts the pacing before the caller hears of the success. It is never empty
    // itself, even if the caller passed no callback, so ShowRewardedInner replaces whatever was
    // pending.
    ShowRewardedInner(
        [self, callback = std::move(callback)](const AdsOutputParams& result) {
            AdsController* c = self.Get();
            // The test groups as (IsSuccess && c) ? Pacing() : nullptr. A failed result or a
            // vanished controller skips the restart, but the caller's callback below still runs.
            if (auto* pacing = result.IsSuccess && c ? c->Pacing() : nullptr) {
                pacing->StartNewTimeToShowTimer();
            }
            if (callback) {
                callback(result);
            }
        },
        input);
    // One view counted per request, whether or not an ad was shown.
    if (Profile()) {
        Profile()->IncreaseAddViews();
    }
}

void AdsController::ShowRewardedInstance(AdsCallback callback, const AdsInputParams& input) {
    if (!HasInternet()) {
        if (IAdsWindowController* windows = WindowController()) {
            windows->ShowErrorWindow();
        }
        return;
    }
    if (m_IsDebug) {
        ShowDummyWindow("", [callback, place = input.Place] {
            if (callback) {
                callback(AdsOutputParams{true, place});
            }
        });
        return;
    }
    ShowRewardedInner(std::move(callback), input);
}

void AdsController::ShowRewardedInner(AdsCallback callback, const AdsInputParams& input) {
    try {
        if (!IsRewardedAdReady()) {
            LoadRewardedAd();
        }
        m_RewardedPlace = input.Place;
        // Still nothing to show: the callback passed in is dropped without being run, and the
        // volume stays as it was.
        if (!IsRewardedAdReady()) {
            return;
        }
        // If none is given, a callback stored earlier stays and is paid by this ad, with the place
        // set just above. It is stored before ShowAd, so a reward notice raised during that call
        // would find it.
        if (callback) {
            m_RewardedCallback = std::move(callback);
        }
        AdsSdk::Instance().ShowAd(AdFormat::Rewarded, m_Keys.RewardUnit, input.Place);
        MuteForAd();
        Raise(OnSomeAdCatchScreen);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("AdsController ListenAdsCallback ") + e.what() +
                                " source: AdsController");
    }
}

InterstitialController* AdsController::Pacing() {
    // The search is repeated for as long as nothing is held, so a pacing object that appears later
    // is still found. The result can be null, and callers test it.
    if (!m_InterstitialController) {
        m_InterstitialController = Engine::FindObjectOfType<InterstitialController>(true);
    }
    return m_InterstitialController.Get();
}

// Without ad windows in the scene nothing opens and onClosed is dropped unrun, so a debug show
// then gives no result.
void AdsController::ShowDummyWindow(const std::string& key, std::function<void()> onClosed) {
    if (IAdsWindowController* windows = WindowController()) {
        windows->ShowDummyWindow(key, std::move(onClosed));
    }
}

void AdsController::FindWindowController() {
    // Cleared first, so that the previous scene's windows are let go even if the new scene has
    // none.
    m_WindowController = {};
    auto* context = Tessel::ApplicationContext::GetContext();
    if (!context) {
        return;
    }
    // A try-get: a scene without ad windows has none, and then no window opens.
    const auto found = context->GetBeansByInterface<IAdsWindowController>();
    if (found && !found->empty()) {
        // The Ref holds a Component, so the interface pointer is cast across to one. Of several
        // beans the last is taken, and if it is not a Component none is held.
        if (auto* component = dynamic_cast<Engine::Component*>(found->back())) {
            m_WindowController = Engine::Ref<Engine::Component>(component);
        }
    }
}

IAdsWindowController* AdsController::WindowController() {
    if (!m_WindowController) {
        // The scene's windows may be declared after the load notice: looked up again while none is held.
        FindWindowController();
    }
    // Casts back across to the interface. A null pointer passes through dynamic_cast as null, so
    // callers must test the result.
    return dynamic_cast<IAdsWindowController*>(m_WindowController.Get());
}

void AdsController::StartFakeSdkInitializationTimer() {
    const float delay = static_cast<float>(m_Balance.SdkLoadingDelay);
    // Assigning destroys a timer left from an earlier call. When the delay is over only the flag
    // is set; no callbacks are registered and no ad is loaded.
    m_FakeSdkTimer = std::make_unique<::Utils::Timer::TweenTimer>(
        ::Utils::Timer::RefTimer(delay),
        [self = Engine::Ref<AdsController>(this)] {
            if (AdsController* c = self.Get()) {
                c->m_IsSdkInitialized = true;
                Engine::Debug::Log("[AdsController] simulated SDK start-up over");
            }
        },
        [](::Utils::Timer::TimerStatus) {});
}

} // namespace Common::Advertisement
