/*
 * Fetches the player's ids from the game server, asks it for the player's remote data, and
 * converts letters to and from the JSON text held in a UserNode. Init requests ids only while the
 * player id is empty, and a reply has to pass IdReplyRefusal before its ids reach the two id
 * controllers. LoadInfoFromServer holds back repeats within a countdown that all instances share
 * through static members. Both requests take their address from UrlOf, which first makes sure that
 * the server constants exist and the secret field names are registered.
 */
#include "Common/SupportMail/SupportMailController.h"

#include <cmath>

#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "Common/Internet/NoInternetController.h"
#include "Common/Serialization/JsonText.h"
#include "Common/Serialization/PlainJson.h"
#include "Common/SupportMail/UserIdController.h"
#include "Common/WebRequests/SecretFields.h"
#include "Common/WebRequests/ServerApiConstants.h"
#include "Common/WebRequests/WebManager.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Utils/Timer/TimeMaster.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace SM = Common::SupportMail;
using SM::SupportMailController;

DIGSITE_TYPE(SM::UserId, "Common.SupportMail.UserId")
    .Module("Common")
    .Field("user_id", &SM::UserId::user_id)
    .Field("user_name", &SM::UserId::user_name);
DIGSITE_TYPE(SM::PlayerRemoteDataMessage::Reward, "Common.SupportMail.PlayerRemoteDataMessage.Reward")
    .Module("Common")
    .Field("m_key", &SM::PlayerRemoteDataMessage::Reward::m_key)
    .Field("m_count", &SM::PlayerRemoteDataMessage::Reward::m_count);
DIGSITE_TYPE(SM::PlayerRemoteDataMessage::RewardCollection,
             "Common.SupportMail.PlayerRemoteDataMessage.RewardCollection")
    .Module("Common")
    .Field("m_Rewards", &SM::PlayerRemoteDataMessage::RewardCollection::m_Rewards);
// ParseDataContainer and SetDataContainer find this registration by typeid. Without it the first
// returns nothing and the second empties the text.
DIGSITE_TYPE(SM::PlayerRemoteDataMessage, "Common.SupportMail.PlayerRemoteDataMessage")
    .Module("Common")
    .Field("m_id", &SM::PlayerRemoteDataMessage::m_id)
    .Field("m_Title", &SM::PlayerRemoteDataMessage::m_Title)
    .Field("m_Sender", &SM::PlayerRemoteDataMessage::m_Sender)
    .Field("m_Body", &SM::PlayerRemoteDataMessage::m_Body)
    .Field("m_View", &SM::PlayerRemoteDataMessage::m_View)
    .Field("m_RewardsCollection", &SM::PlayerRemoteDataMessage::m_RewardsCollection);
// The names user_id, player_id and restore_key are also listed in MakeConstants as secret fields;
// rename them in both places, or the values lose their masking in logs.
DIGSITE_TYPE(SM::UserNode, "Common.SupportMail.UserNode")
    .Module("Common")
    .Field("user_id", &SM::UserNode::user_id)
    .Field("player_id", &SM::UserNode::player_id)
    .Field("user_name", &SM::UserNode::user_name)
    .Field("data", &SM::UserNode::data)
    .Field("restore_key", &SM::UserNode::restore_key);
DIGSITE_TYPE(SupportMailController::ServerRequest, "Common.SupportMail.SupportMailController.ServerRequest")
    .Module("Common")
    .Field("player_id", &SupportMailController::ServerRequest::player_id);
DIGSITE_TYPE(SupportMailController::PlayerRemoteData,
             "Common.SupportMail.SupportMailController.PlayerRemoteData")
    .Module("Common")
    .Field("m_Letters", &SupportMailController::PlayerRemoteData::m_Letters);
DIGSITE_TYPE(SM::UserNodeResponse, "Common.SupportMail.SupportMailController.ServerResponse.UserNode")
    .Module("Common")
    .Field("status", &SM::UserNodeResponse::status)
    .Field("error", &SM::UserNodeResponse::error)
    .Field("data", &SM::UserNodeResponse::data);
DIGSITE_TYPE(SM::RemoteDataResponse,
             "Common.SupportMail.SupportMailController.ServerResponse.PlayerRemoteData")
    .Module("Common")
    .Field("status", &SM::RemoteDataResponse::status)
    .Field("error", &SM::RemoteDataResponse::error)
    .Field("data", &SM::RemoteDataResponse::data);
DIGSITE_TYPE(Common::SupportMail::SupportMailController, "Common.SupportMail.SupportMailController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(470))
    .Field("m_PlayerIdController", &SupportMailController::m_PlayerIdController, Tessel::Inject{})
    .Field("m_UserIdController", &SupportMailController::m_UserIdController, Tessel::Inject{});

namespace Common::SupportMail {

namespace {

// Returns the first reason to refuse an id, worded for the log, or an empty string when the id is
// acceptable. The length is counted in bytes.
std::string IdRefusal(const char* name, const std::string& id) {
    if (id.empty()) {
        return std::string("\"") + name + "\" is empty";
    }
    if (id.size() > SupportMailController::kMaxIdLength) {
        return std::string("\"") + name + "\" is longer than " +
               std::to_string(SupportMailController::kMaxIdLength) + " characters";
    }
    for (const char c : id) {
        // Blanks are refused too, as 0x20 is below the range. A non-ASCII byte fails whether char
        // is signed or not: C3 is -61, below 0x21, or 195, above 0x7e.
        if (c < 0x21 || c > 0x7e) {
            return std::string("\"") + name + "\" holds a character that is not printable ASCII";
        }
    }
    return {};
}

} // namespace

// The countdown is in seconds. Both values are static, so a newly made controller still respects
// the time of the last query; an empty time means that none has been sent yet.
int32_t SupportMailController::m_QueryCountdown = 60;
std::optional<Engine::DateTime> SupportMailController::m_TimeOfQuery;

// Defaulted here because ServerApiConstants is a complete type in this file, which deleting the
// object behind m_ServerApiConstants requires.
SupportMailController::SupportMailController() = default;
SupportMailController::~SupportMailController() = default;

// Cheap to call repeatedly: the names are registered once per process by the static initialiser,
// while the constants are made once per controller.
void SupportMailController::MakeConstants() {
    // The ids and the restore key never reach a log whole: registered before the first request.
    static const bool registered = [] {
        for (const char* name : {"user_id", "player_id", "restore_key"}) {
            Common::WebRequests::SecretFields::Register(name);
        }
        return true;
    }();
    (void)registered;
    if (!m_ServerApiConstants) {
        m_ServerApiConstants = std::make_unique<Common::WebRequests::ServerApiConstants>();
    }
}

// A player who already has an id keeps it and nothing is sent. The same holds when no player id
// controller was injected.
void SupportMailController::Init() {
    MakeConstants();
    if (m_PlayerIdController && m_PlayerIdController->GetPlayerId().empty()) {
        GetNewUserKeys();
    }
}

// An empty result means that no server address is set, and callers must then send nothing. The
// prefix only marks the warning in the log.
std::string SupportMailController::UrlOf(const std::string& path, const char* prefix) {
    MakeConstants();
    const std::string server = m_ServerApiConstants->ServerUrl();
    if (server.empty()) {
        Engine::Debug::LogWarning(std::string(prefix) + "No game server address: nothing sent to " + path);
        return {};
    }
    return Common::WebRequests::WebManager::Combine(server, path);
}

// Returns why the ids can't be taken, or an empty string when they can. The order matters: the
// reply must exist before its error is read, and its data must exist before the ids are.
std::string SupportMailController::IdReplyRefusal(const std::optional<UserNodeResponse>& reply) {
    if (!reply) {
        return "the reply is empty";
    }
    if (reply->HasError()) {
        // The error text comes from the server, so it is cut to 200 bytes and made printable
        // before it goes into a log line.
        return "the reply carries the error \"" + Engine::Files::Printable(reply->Error().substr(0, 200)) +
               "\"";
    }
    if (!reply->Info()) {
        return "the reply has no \"data\"";
    }
    if (std::string why = IdRefusal("user_id", reply->Info()->UserID()); !why.empty()) {
        return why;
    }
    return IdRefusal("player_id", reply->Info()->PlayerID());
}

void SupportMailController::GetNewUserKeys(std::function<void(bool)> onComplete) {
    if (Common::Internet::NoInternetController::NoInternet()) {
        Engine::Debug::Log("No internet");
        return;
    }
    Engine::Debug::Log("Try get new keys");
    // The constants may not exist yet, because this path is chosen before UrlOf runs
    // MakeConstants; the literal path serves that first call. After Init they are already there.
    const std::string url =
        UrlOf(m_ServerApiConstants ? m_ServerApiConstants->GetUserSave() : "/data/get", "");
    if (url.empty()) {
        if (onComplete) {
            onComplete(false);
        }
        return;
    }
    const UserId body{m_UserIdController ? m_UserIdController->GetUserId() : std::string(), ""};
    // The reply can come after this controller is gone, so the callback holds a Ref and tests it
    // before use. In that case onComplete still runs, with false.
    Engine::Ref<SupportMailController> self(this);
    Common::WebRequests::WebManager::PostRequest<UserId, UserNodeResponse>(
        body, url,
        [self, onComplete = std::move(onComplete)](std::optional<UserNodeResponse> reply, bool result,
                                                   const std::string&) {
            Engine::Debug::Log(Engine::Format("Download complete: {0}", result));
            bool taken = false;
            if (result && self) {
                // Both ids are checked before either is stored. A reply with a good user_id and a
                // bad player_id therefore changes neither, and the pair can't end up half
                // replaced.
                if (const std::string why = IdReplyRefusal(reply); !why.empty()) {
                    Engine::Debug::LogError(
                        "[SupportMailController] the id reply is refused, the ids stay: " + why);
                } else {
                    if (self->m_UserIdController) {
                        self->m_UserIdController->SetUserId(reply->Info()->UserID());
                    }
                    if (self->m_PlayerIdController) {
                        self->m_PlayerIdController->SetPlayerId(reply->Info()->PlayerID());
                    }
                    taken = true;
                }
            }
            if (onComplete) {
                onComplete(taken);
            }
        });
}

void SupportMailController::LoadInfoFromServer() {
    if (Common::Internet::NoInternetController::NoInternet()) {
        Engine::Debug::Log("SupportMail >>> No internet");
        return;
    }
    Engine::Debug::Log("SupportMail >>> Loading Info from server");
    MakeConstants();
    const Engine::DateTime now = Utils::Timer::TimeMaster::Now();
    // With a countdown of 60, a query at 12:00:00 blocks a call at 12:01:00 but not one at
    // 12:01:01. The absolute value matters when the clock is set back: an hour back gives 3600, so
    // the query goes out instead of waiting that hour.
    if (m_TimeOfQuery && std::fabs((now - *m_TimeOfQuery).TotalSeconds()) <= m_QueryCountdown) {
        return;
    }
    const std::string url = UrlOf(m_ServerApiConstants->GetUserDataUrl(), "SupportMail >>> ");
    if (url.empty()) {
        return;
    }
    // Set only once there is an address, so a call without a server doesn't use up the countdown.
    // It is set before the reply, so a failed request counts as well.
    m_TimeOfQuery = now;
    const ServerRequest body{m_PlayerIdController ? m_PlayerIdController->GetPlayerId() : std::string()};
    // The callback captures nothing, so it may run after this controller is destroyed.
    Common::WebRequests::WebManager::PostRequest<ServerRequest, RemoteDataResponse>(
        body, url, [](std::optional<RemoteDataResponse>, bool result, const std::string&) {
            Engine::Debug::Log(Engine::Format("SupportMail >>> Download complete: {0}", result));
        });
}

// --- the records ---

int32_t PlayerRemoteDataMessage::CountOf(std::string_view key) const {
    // The first reward with the key decides; later ones with the same key are not added to it. An
    // unknown key gives 0.
    for (const auto& reward : m_RewardsCollection.m_Rewards) {
        if (reward.m_key == key) {
            return reward.Count();
        }
    }
    return 0;
}

// The player id comes first here, although user_id is the first field. All five parameters are
// strings, so the compiler won't notice swapped arguments.
UserNode::UserNode(std::string playerId, std::string userId, std::string userName, std::string restoreKey,
                   std::string dataText)
    : user_id(std::move(userId)), player_id(std::move(playerId)), user_name(std::move(userName)),
      data(std::move(dataText)), restore_key(std::move(restoreKey)) {}

// Gives a letter only when the whole conversion succeeds; a partly filled message is dropped. Text
// that makes the parser throw is logged, while a conversion that returns false yields nothing
// without a log entry.
std::optional<PlayerRemoteDataMessage> UserNode::ParseDataContainer() const {
    const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(PlayerRemoteDataMessage));
    PlayerRemoteDataMessage message;
    try {
        if (type && Common::Serialization::PlainJson::FromJson(Common::Serialization::JsonText::Parse(data),
                                                               *type, &message)) {
            return message;
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[UserNode] \"data\" is no letter: ") + e.what());
    }
    return std::nullopt;
}

// Replaces the stored text entirely, so that ParseDataContainer can read the letter back from it.
void UserNode::SetDataContainer(const PlayerRemoteDataMessage& message) {
    const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(PlayerRemoteDataMessage));
    data = type ? Common::Serialization::PlainJson::ToJson(&message, *type).dump() : std::string();
}

// Copies the identity and the restore key but leaves this node's own data text untouched.
void UserNode::SetUserValues(const UserNode& other) {
    user_id = other.user_id;
    player_id = other.player_id;
    user_name = other.user_name;
    restore_key = other.restore_key;
}

} // namespace Common::SupportMail
