#pragma once
// The two names of the player: the user id (this device's own identity; the preference "user_id", this
// installation's id while none is stored) and the player id (what the game server issued; the preference
// "player_id", held in memory once set in this run).
#include <string>

namespace Common::SupportMail {

class IUserIdController {
public:
    virtual ~IUserIdController() = default;
    [[nodiscard]] virtual std::string GetUserId() = 0;
    virtual void SetUserId(const std::string& value) = 0;
};

class UserIdController final : public IUserIdController {
public:
    static constexpr const char* m_UserIdKey = "user_id";

    // On Android the device's identifier, always; elsewhere the stored value, or the device's identifier
    // while nothing is stored.
    [[nodiscard]] std::string GetUserId() override;
    // Logs "USER PROFILE LOG: Set user id: " with the value's first 4 characters; stores it and flushes
    // the preferences on every platform but Android.
    void SetUserId(const std::string& value) override;

    // The running platform's name ("Linux" here).
    std::string m_Platform;

private:
    [[nodiscard]] bool IsAndroid() const;
};

class IPlayerIdController {
public:
    virtual ~IPlayerIdController() = default;
    [[nodiscard]] virtual std::string GetPlayerId() = 0;
    virtual void SetPlayerId(const std::string& value) = 0;
};

class PlayerIdController final : public IPlayerIdController {
public:
    static constexpr const char* m_PlayerIdKey = "player_id";

    // The value set in this run, else the stored one ("" when none; what is read is not kept).
    [[nodiscard]] std::string GetPlayerId() override;
    // Stores the value, flushes the preferences and keeps it for this run.
    void SetPlayerId(const std::string& value) override;

private:
    std::string m_PlayerId;
};

} // namespace Common::SupportMail
