#pragma once
// The locations ("Config/Locations"), the saved current location ("LocationsSave") and the board-to-row
// pairing of the location menu.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Data/IData.h"

namespace Core::Locations::Data::Config {

struct LocationConfig {
    // 1 for the first location; the next location of n is n + 1.
    int32_t id = 0;
    // In tickets.
    int32_t price = 0;
    std::string scene_name;
};

struct LocationsConfig {
    std::vector<LocationConfig> locations;

    // The first row with that id, or null.
    [[nodiscard]] const LocationConfig* Find(int32_t id) const;
};

} // namespace Core::Locations::Data::Config

namespace Core::Locations::Data::Save {

// Removes the persisted terrain of every scene when the data folder holds no save files: edited ground left
// from a wiped save would otherwise disagree with the fresh records. Returns how many files went.
int DiscardOrphanTerrain(const std::string& dataFolder);

class LocationsSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "LocationsSave"; }
    // A new game: location 1, the meta scene not yet shown, and no terrain kept from an earlier game.
    void WhenCreateNewData() override;
    void BeforeSerialize() override {}

    bool m_IsMetaSceneLoaded = false;
    int32_t current_location = 1;
    bool is_meta_scene_loaded = false;
};

} // namespace Core::Locations::Data::Save
