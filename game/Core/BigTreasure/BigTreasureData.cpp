/*
 * Describes the big-treasure and trophy records to the reflection system, and reads and writes
 * trophy entries by hand because they come in two JSON forms. Reading accepts both forms and
 * writing gives only the object form, so an old entry changes over the next time it is written.
 */
#include "Core/BigTreasure/BigTreasureData.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

using namespace Core::BigTreasure::Data;

// The quoted names identify the fields in stored data, so a renamed key no longer matches existing
// records.
DIGSITE_TYPE(Core::BigTreasure::Data::BigTreasureSaveInfo, "Core.BigTreasure.Data.BigTreasureSaveInfo")
    .Field("index", &BigTreasureSaveInfo::index)
    .Field("points", &BigTreasureSaveInfo::points)
    .Field("isTake", &BigTreasureSaveInfo::isTake)
    .Field("isFound", &BigTreasureSaveInfo::isFound)
    .Field("location_id", &BigTreasureSaveInfo::location_id);
DIGSITE_TYPE(Core::BigTreasure::Data::BigTreasureSave, "Core.BigTreasure.Data.BigTreasureSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("infos", &BigTreasureSave::infos)
    .Field("IsNewData", &BigTreasureSave::IsNewData);
DIGSITE_TYPE(Core::BigTreasure::Data::BigTreasureCollectableSave,
             "Core.BigTreasure.Data.BigTreasureCollectableSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("opened_id_collectable_view", &BigTreasureCollectableSave::opened_id_collectable_view);

namespace Core::BigTreasure::Data {

// A linear search that returns the first match. The pointer goes into infos and stays valid only
// until that vector grows or is replaced.
BigTreasureSaveInfo* BigTreasureSave::Find(int32_t location, int32_t index) {
    for (auto& info : infos) {
        if (info.location_id == location && info.index == index) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace Core::BigTreasure::Data

namespace {
bool ReadInt(const Engine::Reflect::Json& value, int32_t& out, Engine::Reflect::ReadContext& ctx, const std::string& field) {
    return Engine::Reflect::JsonIO<int32_t>::Read(value, out, ctx, field);
}
} // namespace

bool Engine::Reflect::JsonIO<CollectableEntry>::Read(const Json& value, CollectableEntry& out, ReadContext& ctx,
                                                     const std::string& field) {
    // A bare 7 becomes id 7 in location 1, while {"id": 7, "location_id": 3} keeps location 3.
    if (value.is_number()) {
        out.location_id = 1;
        return ReadInt(value, out.id, ctx, field);
    }
    if (!value.is_object()) {
        ctx.Error(field, "expected a trophy id or {\"id\", \"location_id\"}");
        return false;
    }
    const auto id = value.find("id");
    // A missing id is reported here; one that can't be read fails inside ReadInt, which gets the
    // context and the longer field path.
    if (id == value.end() || !ReadInt(*id, out.id, ctx, field + ".id")) {
        if (id == value.end()) {
            ctx.Error(field, "a trophy entry without \"id\"");
        }
        return false;
    }
    // The default is set first, so an object without location_id doesn't keep whatever out held
    // before.
    out.location_id = 1;
    if (const auto location = value.find("location_id"); location != value.end()) {
        return ReadInt(*location, out.location_id, ctx, field + ".location_id");
    }
    return true;
}

Engine::Reflect::Json Engine::Reflect::JsonIO<CollectableEntry>::Write(const CollectableEntry& in, WriteContext&) {
    Json out = Json::object();
    out["id"] = in.id;
    out["location_id"] = in.location_id;
    return out;
}
