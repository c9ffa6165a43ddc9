#pragma once
// The big treasures' records: per location, each treasure's points, found and taken flags
// ("BigTreasureSave"), and the trophies won ("BigTreasureCollectableSave"). An entry written before
// entries carried their location belongs to location 1.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "Core/BigTreasure/MeshExcavationChecker.h"
#include "engine/reflect/JsonIO.h"

namespace Core::BigTreasure::Data {

struct BigTreasureSaveInfo {
    int32_t index = 0;
    std::vector<ExcavationPoint> points;
    bool isTake = false;
    bool isFound = false;
    int32_t location_id = 1;
};

class BigTreasureSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "BigTreasureSave"; }
    void WhenCreateNewData() override { IsNewData = true; }
    void BeforeSerialize() override {}
    // The entry of a treasure index in a location, or null.
    [[nodiscard]] BigTreasureSaveInfo* Find(int32_t location, int32_t index);

    std::vector<BigTreasureSaveInfo> infos;
    bool IsNewData = false;
};

// One trophy won, in the location where it was won.
struct CollectableEntry {
    int32_t id = 0;
    int32_t location_id = 1;
    bool operator==(const CollectableEntry&) const = default;
};

class BigTreasureCollectableSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "BigTreasureCollectableSave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}

    std::vector<CollectableEntry> opened_id_collectable_view;
};

} // namespace Core::BigTreasure::Data

// An entry reads from {"id": n, "location_id": m} or, as older files hold it, from a bare id n (location 1).
template <> struct Engine::Reflect::JsonIO<Core::BigTreasure::Data::CollectableEntry> {
    static bool Read(const Json& value, Core::BigTreasure::Data::CollectableEntry& out, ReadContext& ctx,
                     const std::string& field);
    static Json Write(const Core::BigTreasure::Data::CollectableEntry& in, WriteContext& ctx);
    static void Copy(Core::BigTreasure::Data::CollectableEntry& dst,
                     const Core::BigTreasure::Data::CollectableEntry& src, CopyContext&) {
        dst = src;
    }
};
