#pragma once
// Marker of a parsed configuration.
namespace Common::Config {

class IConfig {
public:
    virtual ~IConfig() = default;
};

} // namespace Common::Config
