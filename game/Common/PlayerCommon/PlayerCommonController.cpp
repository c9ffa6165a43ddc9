/*
 * Gives access to the saved PlayerCommonData record, which Init looks up in m_DataManager. Getters
 * and setters reach it through Data, which falls back to a record held only in memory. Init also
 * tries the first-launch event, which needs the saved record and the analytics. The interstitial
 * methods share three fields, the total, the day's count and the last date, and CheckNewDayStarted
 * decides when the day's count begins again. Setters change the record in memory and do not
 * themselves save it.
 */
#include "Common/PlayerCommon/PlayerCommonController.h"

#include <cstdint>

#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "Common/Analytics/AnalyticsController.h"
#include "Common/Analytics/FindOnce.h"
#include "Common/Analytics/IAnalyticsEventsCommon.h"
#include "Common/Data/IDataManager.h"
#include "Common/PlayerCommon/PlayerCommonData.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "Utils/Timer/TimeMaster.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Common::PlayerCommon::PlayerCommonController;

DIGSITE_TYPE(Common::PlayerCommon::PlayerCommonController, "Common.PlayerCommon.PlayerCommonController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Common::Advertisement::IAdsProfile>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(-15))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_DataManager", &PlayerCommonController::m_DataManager, Tessel::Inject{});

namespace Common::PlayerCommon {

namespace {
// A count from a save may stand at the limit already; it stays there.
void Bump(int32_t& count) {
    // Signed overflow is undefined behaviour in C++, so the count is compared before it is raised.
    if (count < INT32_MAX) {
        ++count;
    }
}
} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// PlayerCommonData, and the unique_ptr needs the complete type to delete m_Detached.
PlayerCommonController::PlayerCommonController() = default;
PlayerCommonController::~PlayerCommonController() = default;

Korvex::OperationStatus PlayerCommonController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void PlayerCommonController::Init() {
    Engine::DontDestroyOnLoad(&gameObject());
    if (m_DataManager) {
        auto found = m_DataManager->GetData("PlayerCommonData");
        // A missing entry and an entry of another type both end as null, and Data then uses the
        // detached record.
        m_PlayerCommonData = found.IsExist() ? dynamic_cast<PlayerCommonData*>(found.Object()) : nullptr;
    }
    // Anything but 1, including the default 0 of a device that never stored the key, leads to one
    // attempt per Init.
    if (Engine::Prefs::GetInt(kFirstLaunchKey, 0) != 1) {
        SendFirstLaunch();
    }
}

// Each missing part returns before the preference is written, so a later start tries again. The
// preference is set only after the event was handed over; set earlier, it would stop later
// attempts even if the event never went.
void PlayerCommonController::SendFirstLaunch() {
    Common::Analytics::IAnalyticsEventsCommon* events = nullptr;
    if (auto* analytics = Common::Analytics::FindOnce(m_AnalyticsController)) {
        events = analytics->Common();
    }
    if (!m_PlayerCommonData) {
        Engine::Debug::LogError("m_PlayerCommonData == null");
        return;
    }
    // WhenCreateNewData stamps the first session into a new record; a default date gives the event
    // no moment to report.
    if (m_PlayerCommonData->m_FirstSession.IsDefault()) {
        Engine::Debug::LogError("m_PlayerCommonData.FirstSession == null");
        return;
    }
    if (!events) {
        Engine::Debug::LogError("m_AnalyticsEventsCommon == null");
        return;
    }
    events->SendEventFirstLaunch(m_PlayerCommonData->m_FirstSession.Value());
    Engine::Debug::Log("PlayerCommonController >>> FirstLaunchSend");
    Engine::Prefs::SetInt(kFirstLaunchKey, 1);
    (void)Engine::Prefs::Save();
}

// The detached record is made at the first call that finds no saved one and is then kept, so
// counts still add up during the run, but nothing here copies them into a save. m_Detached is
// mutable so that the const getters can make it.
PlayerCommonData& PlayerCommonController::Data() const {
    if (m_PlayerCommonData) {
        return *m_PlayerCommonData;
    }
    if (!m_Detached) {
        m_Detached = std::make_unique<PlayerCommonData>();
    }
    return *m_Detached;
}

void PlayerCommonController::IncreaseAddViews() {
    Bump(Data().m_ADViewsCounter);
}
void PlayerCommonController::IncreaseInappCounter() {
    Bump(Data().m_InAppCounter);
}
int32_t PlayerCommonController::GetInappCounter() const {
    return Data().m_InAppCounter;
}
int32_t PlayerCommonController::ADViewsCounter() const {
    return Data().m_ADViewsCounter;
}
void PlayerCommonController::SetPayingPerson() {
    Data().m_PayingPerson = true;
}

std::map<std::string, int32_t> PlayerCommonController::GetUserProperties() const {
    return {{"ad_views_counter", Data().m_ADViewsCounter}, {"in_app_counter", Data().m_InAppCounter}};
}

bool PlayerCommonController::InCheckInterstitialSkipByOldPurchases() const {
    return Data().m_InCheckInterstitialSkipByOldPurchases;
}
void PlayerCommonController::SetInCheckInterstitialSkipByOldPurchases(bool value) {
    Data().m_InCheckInterstitialSkipByOldPurchases = value;
}
bool PlayerCommonController::IsAdsInterstitialDisabledByOldPurchases() const {
    return Data().m_IsAdsInterstitialDisabledByOldPurchases;
}
void PlayerCommonController::SetIsAdsInterstitialDisabledByOldPurchases(bool value) {
    Data().m_IsAdsInterstitialDisabledByOldPurchases = value;
}
bool PlayerCommonController::IsAdsInterstitialDisabled() const {
    return Data().m_IsAdsInterstitialDisabled;
}
void PlayerCommonController::SetIsAdsInterstitialDisabled(bool value) {
    Data().m_IsAdsInterstitialDisabled = value;
}
bool PlayerCommonController::IsBannerDisabled() const {
    return Data().m_IsBannerDisabled;
}
void PlayerCommonController::SetIsBannerDisabled(bool value) {
    Data().m_IsBannerDisabled = value;
}

int32_t PlayerCommonController::InterstitialViewed() const {
    return Data().m_InterstitialViewed;
}
void PlayerCommonController::SetInterstitialViewed(int32_t value) {
    Data().m_InterstitialViewed = value;
}

// The reset leaves the last date alone, so on a new day each read gives 0 until
// IncreaseInterstitialViewed moves the date.
int32_t PlayerCommonController::InterstitialViewedByDay() {
    if (CheckNewDayStarted()) {
        Data().m_InterstitialViewedByDay = 0;
    }
    return Data().m_InterstitialViewedByDay;
}
void PlayerCommonController::SetInterstitialViewedByDay(int32_t value) {
    Data().m_InterstitialViewedByDay = value;
}

// With a total of 10 and a day's count of 4 from yesterday, one call gives a total of 11 and a
// day's count of 1; a second call on the same day gives 12 and 2.
void PlayerCommonController::IncreaseInterstitialViewed() {
    PlayerCommonData& data = Data();
    Bump(data.m_InterstitialViewed);
    // This check must come before the date moves. Afterwards the last view is today's,
    // InterstitialViewedByDay resets nothing, and yesterday's count would run on.
    if (CheckNewDayStarted()) {
        data.m_InterstitialViewedByDay = 0;
    }
    data.m_LastInterstitialViewed = ::Utils::Timer::RefDateTime(::Utils::Timer::TimeMaster::Now());
    int32_t today = InterstitialViewedByDay();
    Bump(today);
    data.m_InterstitialViewedByDay = today;
}

// Both times are cut to their dates, so midnight counts and not 24 hours: from 23:50 to 00:10 the
// next day is 1 day and true, from 00:10 to 23:50 on the same day is 0 and false. A clock set back
// to an earlier day gives a negative difference, so the day's count goes on.
bool PlayerCommonController::CheckNewDayStarted() const {
    const Engine::DateTime last = Data().m_LastInterstitialViewed.Value().Date();
    const Engine::DateTime today = ::Utils::Timer::TimeMaster::Now().Date();
    return (today - last).TotalDays() >= 1.0;
}

} // namespace Common::PlayerCommon
