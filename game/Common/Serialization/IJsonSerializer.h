#pragma once
// A JSON file's text as it is.
#include <optional>
#include <string>

namespace Common::Serialization {

class IJsonSerializer {
public:
    virtual ~IJsonSerializer() = default;
    // None (logged) when the file is missing or can't be read.
    [[nodiscard]] virtual std::optional<std::string> GetJson(const std::string& path) = 0;
};

} // namespace Common::Serialization
