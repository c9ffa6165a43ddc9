#pragma once
// The saved attribution id ("AnalyticsSave"): the attribution service's device id, none until it came.
#include <optional>
#include <string>

#include "Common/Data/IData.h"

namespace Common::Analytics {

class AnalyticsSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "AnalyticsSave"; }
    void WhenCreateNewData() override { AttributionId.reset(); }
    void BeforeSerialize() override {}

    std::optional<std::string> AttributionId;
};

} // namespace Common::Analytics
