#pragma once
// Encoders for cache texts. The game writes its cache as plain JSON and uses neither.
#include <optional>
#include <string>

namespace Common::OrvanLiveOps {

class IOrvanSaveDataEncoder {
public:
    virtual ~IOrvanSaveDataEncoder() = default;
    [[nodiscard]] virtual std::optional<std::string> Encode(const std::string& text) = 0;
    [[nodiscard]] virtual std::optional<std::string> Decode(const std::string& text) = 0;
};

// The text's UTF-8 bytes as standard Base64 and back; nothing for an empty text or text that is not Base64.
class Base64OrvanSaveDataEncoder final : public IOrvanSaveDataEncoder {
public:
    [[nodiscard]] std::optional<std::string> Encode(const std::string& text) override;
    [[nodiscard]] std::optional<std::string> Decode(const std::string& text) override;
};

// The text unchanged.
class StubOrvanSaveDataEncoder final : public IOrvanSaveDataEncoder {
public:
    [[nodiscard]] std::optional<std::string> Encode(const std::string& text) override { return text; }
    [[nodiscard]] std::optional<std::string> Decode(const std::string& text) override { return text; }
};

} // namespace Common::OrvanLiveOps
