#pragma once
// Names of JSON fields whose values are secrets (device and player ids, restore keys). Texts that carry
// them are masked before they reach a log: a string keeps its first 4 characters, anything else is hidden
// whole. Features register the names they send or receive, at start-up.
#include <string>
#include <string_view>

#include "engine/reflect/Registry.h"

namespace Common::WebRequests {

class SecretFields {
public:
    static void Register(std::string name);
    [[nodiscard]] static bool IsSecret(std::string_view name);
    // The value with every registered field masked, at any depth.
    [[nodiscard]] static Engine::Reflect::Json Mask(const Engine::Reflect::Json& value);
    // "abcdefgh" -> "abcd****"; 4 characters or fewer -> "****".
    [[nodiscard]] static std::string MaskValue(std::string_view value);
};

} // namespace Common::WebRequests
