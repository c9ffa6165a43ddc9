#pragma once
// SHA-256 of a byte string, as 64 lower-case hex digits (libcrypto's digest); empty in the one case
// libcrypto can't digest (out of memory).
#include <string>
#include <string_view>

namespace Engine {

[[nodiscard]] std::string Sha256(std::string_view bytes);

} // namespace Engine
