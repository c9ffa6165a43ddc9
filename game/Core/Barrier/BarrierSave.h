#pragma once
// The indices of the barrier stones blown up, in the order they went ("BarrierSave"). The record keeps the
// stored form of its list: {"BarriersIndex": {"$type": LIST TYPE, "$values": [7, 3]}}. It belongs to no
// location: its indices hide stones in whichever playable scene starts.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "engine/reflect/JsonIO.h"

namespace Core::Barrier {

// A read-only list as the stored form writes it: the list type's name beside its values.
struct BarrierIndexList {
    static constexpr const char* kListType = "System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib";
    std::string type = kListType;
    std::vector<int32_t> values;
};

class BarrierSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "BarrierSave"; }
    void WhenCreateNewData() override { BarriersIndex = BarrierIndexList{}; }
    void BeforeSerialize() override {}

    [[nodiscard]] const std::vector<int32_t>& Indices() const { return BarriersIndex.values; }
    void AddIndex(int32_t index) { BarriersIndex.values.push_back(index); }

    BarrierIndexList BarriersIndex;
};

} // namespace Core::Barrier

// The list's stored form: written as {"$type": LIST TYPE, "$values": [...]}; read from that form or from a
// plain array, the type name not consulted.
template <> struct Engine::Reflect::JsonIO<Core::Barrier::BarrierIndexList> {
    using Values = std::vector<int32_t>;
    static bool Read(const Json& value, Core::Barrier::BarrierIndexList& out, ReadContext& ctx,
                     const std::string& field) {
        const Json* items = &value;
        if (value.is_object()) {
            const auto it = value.find("$values");
            if (it == value.end()) {
                ctx.Error(field, "expected \"$values\" in the list object");
                return false;
            }
            items = &*it;
        }
        out.type = Core::Barrier::BarrierIndexList::kListType;
        return JsonIO<Values>::Read(*items, out.values, ctx, field);
    }
    static Json Write(const Core::Barrier::BarrierIndexList& in, WriteContext& ctx) {
        Json list = Json::object();
        list["$type"] = in.type;
        list["$values"] = JsonIO<Values>::Write(in.values, ctx);
        return list;
    }
    static void Copy(Core::Barrier::BarrierIndexList& dst, const Core::Barrier::BarrierIndexList& src, CopyContext&) {
        dst = src;
    }
};
