#pragma once
// The product catalogue, by key or by store product id.
#include <string>
#include <string_view>
#include <vector>

#include "Common/Config/InappInfo.h"

namespace Common::Purchaser {

class IPurchaserConfig {
public:
    virtual ~IPurchaserConfig() = default;
    // An empty record (and a logged error) when missing.
    [[nodiscard]] virtual InappInfo GetInfo(const InappKey& key) const = 0;
    [[nodiscard]] virtual InappInfo GetInfo(std::string_view productId) const = 0;
    [[nodiscard]] virtual const std::vector<InappInfo>& InfoList() const = 0;
    virtual void SetInfoList(std::vector<InappInfo> list) = 0;
};

} // namespace Common::Purchaser
