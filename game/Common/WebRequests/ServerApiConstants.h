#pragma once
// The game server's base address and the paths of its player-data and mailbox endpoints. The paths are
// fixed; the base address and the delete-save segment are settings (Services/Network.json, empty and
// made up as shipped). Joining a path to the base address is the caller's business (WebManager::Combine).
#include <string>

namespace Common::WebRequests {

class IServerApiConstants {
public:
    virtual ~IServerApiConstants() = default;
    [[nodiscard]] virtual std::string ServerUrl() = 0;
    [[nodiscard]] virtual std::string GetUserSave() = 0;
    [[nodiscard]] virtual std::string SetUserSave() = 0;
    [[nodiscard]] virtual std::string GetDeleteSave() = 0;
    [[nodiscard]] virtual std::string GetBugReport() = 0;
    [[nodiscard]] virtual std::string GetWatchUserDataUrl() = 0;
    [[nodiscard]] virtual std::string GetUserDataUrl() = 0;
};

class ServerApiConstants final : public IServerApiConstants {
public:
    // Reads the base address and the delete-save segment from the network settings of the run.
    ServerApiConstants();

    [[nodiscard]] std::string ServerUrl() override { return m_Url; }
    [[nodiscard]] std::string GetUserSave() override { return m_GetSave; }
    [[nodiscard]] std::string SetUserSave() override { return m_SetSave; }
    // "/data/" and the secret segment; never log it.
    [[nodiscard]] std::string GetDeleteSave() override { return m_DeleteSave; }
    [[nodiscard]] std::string GetBugReport() override { return ""; }
    [[nodiscard]] std::string GetWatchUserDataUrl() override { return m_WatchUserDataUrl; }
    [[nodiscard]] std::string GetUserDataUrl() override { return m_UserDataUrl; }

private:
    std::string m_Url;
    const std::string m_GetSave = "/data/get";
    const std::string m_SetSave = "/data/set";
    std::string m_DeleteSave;
    const std::string m_WatchUserDataUrl = "/mail/seen";
    const std::string m_UserDataUrl = "/mail";
};

} // namespace Common::WebRequests
