#pragma once
// The indices of the barrier stones blown up, in the order they went ("BarrierSave"). The record keeps the
// stored form of its list: {"BarriersIndex": {"$type": LIST TYPE, "$values": [7, 3]}}. It belongs to no
// location: its indices hide stones in whichever playable scene starts.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Data/IData.h"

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
