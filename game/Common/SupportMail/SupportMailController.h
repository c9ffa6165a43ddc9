#pragma once
// The meta scene's link to the game server: at the scene's start it asks for ids ("/data/get") while the
// player has no player id, and it offers the mailbox fetch ("/mail", at most once a minute), which nothing
// calls yet. Paths are joined to the server address of the network settings by WebManager::Combine.
//
// An id reply is taken only when it carries no "error", has "data" and both ids are printable text of 1
// to kMaxIdLength characters; anything else is an error line, the ids stay and the callback gets false.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/SupportMail/SupportMailRecords.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/reflect/Type.h"

namespace Common::WebRequests {
class IServerApiConstants;
}

namespace Common::SupportMail {

class IPlayerIdController;
class IUserIdController;
class SupportMailWindow;

class SupportMailController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr size_t kMaxIdLength = 128;

    // The body of the mailbox request.
    struct ServerRequest {
        std::string player_id;
    };
    // Every reply of the game server.
    template <typename T> struct ServerResponse {
        [[nodiscard]] const std::string& Status() const { return status; }
        [[nodiscard]] const std::string& Error() const { return error; }
        [[nodiscard]] const std::optional<T>& Info() const { return data; }
        [[nodiscard]] bool HasError() const { return !error.empty(); }

        std::string status;
        std::string error;
        std::optional<T> data;
    };
    // The payload of the mailbox reply.
    struct PlayerRemoteData {
        PlayerRemoteData() = default;
        explicit PlayerRemoteData(std::vector<PlayerRemoteDataMessage> letters)
            : m_Letters(std::move(letters)) {}
        [[nodiscard]] bool IsEmpty() const { return m_Letters.empty(); }

        std::vector<PlayerRemoteDataMessage> m_Letters;
    };

    // Seconds that must pass between two mailbox requests, and when the last one went out (shared by every
    // instance for the run; none before the first).
    static int32_t m_QueryCountdown;
    static std::optional<Engine::DateTime> m_TimeOfQuery;

    SupportMailController();
    ~SupportMailController() override;

    void Init() override;
    // Asks the server for ids. Offline: "No internet", and `onComplete` is not called.
    void GetNewUserKeys(std::function<void(bool)> onComplete = nullptr);
    // Asks the server for the mailbox, at most once in m_QueryCountdown seconds; the reply is not kept.
    void LoadInfoFromServer();
    void AtInfoLoadedFromServer(const PlayerRemoteData& data) { m_RemoteData = data; }
    void AtMailButtonClick() {}
    void AtMessageReadInWindow(const PlayerRemoteDataMessage&) {}
    void AtSupportMailWindowBecomeHide(SupportMailWindow&) {}

    // Empty when the id reply may replace the ids, else why not.
    [[nodiscard]] static std::string IdReplyRefusal(const std::optional<ServerResponse<UserNode>>& reply);
    [[nodiscard]] const PlayerRemoteData& RemoteData() const { return m_RemoteData; }

    IPlayerIdController* m_PlayerIdController = nullptr;
    IUserIdController* m_UserIdController = nullptr;

private:
    DIGSITE_REFLECTED;
    // The full address of a server path; empty (logged) while no server address is set.
    [[nodiscard]] std::string UrlOf(const std::string& path, const char* prefix);
    void MakeConstants();

    std::unique_ptr<Common::WebRequests::IServerApiConstants> m_ServerApiConstants;
    PlayerRemoteData m_RemoteData;
};

using UserNodeResponse = SupportMailController::ServerResponse<UserNode>;
using RemoteDataResponse = SupportMailController::ServerResponse<SupportMailController::PlayerRemoteData>;

} // namespace Common::SupportMail
