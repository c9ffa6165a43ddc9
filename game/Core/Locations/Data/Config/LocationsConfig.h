#pragma once
// The locations configuration ("Config/Locations"): every location with its ticket price and scene.
#include <cstdint>
#include <string>
#include <vector>

namespace Core::Locations::Data::Config {

struct LocationConfig {
    int32_t id = 0;
    int32_t price = 0;
    std::string scene_name;
};

struct LocationsConfig {
    std::vector<LocationConfig> locations;
};

} // namespace Core::Locations::Data::Config
