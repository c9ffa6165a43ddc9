#pragma once
// The game server's records for player ids and the mailbox, as they travel in JSON (every field under its
// own name, a missing one read as its default).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Common::SupportMail {

// The body of the id request.
struct UserId {
    std::string user_id;
    // Always empty.
    std::string user_name;
};

// One letter of the mailbox with its rewards.
class PlayerRemoteDataMessage {
public:
    struct Reward {
        Reward() = default;
        Reward(std::string key, int32_t count) : m_key(std::move(key)), m_count{count} {}
        // The first count, 0 when there is none.
        [[nodiscard]] int32_t Count() const { return m_count.empty() ? 0 : m_count.front(); }

        // "Gold" (coins) or "Cristal" (gems).
        std::string m_key;
        std::vector<int32_t> m_count;
    };
    struct RewardCollection {
        std::vector<Reward> m_Rewards;
    };

    [[nodiscard]] const std::string& MessageID() const { return m_id; }
    [[nodiscard]] const std::string& Title() const { return m_Title; }
    [[nodiscard]] const std::string& Message() const { return m_Body; }
    [[nodiscard]] bool IsWatched() const { return m_View > 0; }
    void SetIsWatched(bool watched) { m_View = watched ? 1 : 0; }
    [[nodiscard]] const RewardCollection& RewardsCollection() const { return m_RewardsCollection; }
    // The count of the first "Gold" reward, else 0.
    [[nodiscard]] int32_t GetCoins() const { return CountOf("Gold"); }
    // The count of the first "Cristal" reward, else 0.
    [[nodiscard]] int32_t GetGems() const { return CountOf("Cristal"); }
    // The count of the first reward of that kind, else 0.
    [[nodiscard]] int32_t CountOf(std::string_view key) const;

    std::string m_id;
    std::string m_Title;
    std::string m_Sender;
    std::string m_Body;
    int32_t m_View = 0;
    RewardCollection m_RewardsCollection;
};

// The payload of the id reply. "data" holds a letter as JSON text.
class UserNode {
public:
    UserNode() = default;
    UserNode(std::string playerId, std::string userId, std::string userName, std::string restoreKey,
             std::string data = "");

    [[nodiscard]] const std::string& UserID() const { return user_id; }
    [[nodiscard]] const std::string& PlayerID() const { return player_id; }
    [[nodiscard]] const std::string& Name() const { return user_name; }
    [[nodiscard]] const std::string& UserName() const { return user_name; }
    [[nodiscard]] const std::string& Data() const { return data; }
    [[nodiscard]] const std::string& RestoreKey() const { return restore_key; }
    // "data" read as a letter; none when it is empty or no letter.
    [[nodiscard]] std::optional<PlayerRemoteDataMessage> ParseDataContainer() const;
    void SetDataContainer(const PlayerRemoteDataMessage& message);
    // Takes the user id, player id, user name and restore key of `other` ("data" stays).
    void SetUserValues(const UserNode& other);

    std::string user_id;
    std::string player_id;
    std::string user_name;
    std::string data;
    std::string restore_key;
};

} // namespace Common::SupportMail
