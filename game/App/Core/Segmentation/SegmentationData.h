#pragma once
// The saved figures of the segmentation services ("SegmentationData"): one record per service, each a list
// of named figures. A new save starts with no records; each service adds its own when it first runs.
#include <string>
#include <vector>

#include "Common/Data/IData.h"

namespace Core::Segmentation {

struct PropertyData {
    std::string m_Key;
    double m_Value = 0;
};

struct SegmentData {
    std::string m_Key;
    std::vector<PropertyData> m_Properties;
};

class SegmentationData final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "SegmentationData"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}

    std::vector<SegmentData> m_Segments;
};

} // namespace Core::Segmentation
