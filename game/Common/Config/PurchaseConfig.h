#pragma once
// The parsed product catalogue: the records in order, indexed by key and by store product id (the
// first record of a repeated key or id stays in that index, the repeat is logged).
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/Config/IConfig.h"
#include "Common/Config/IPurchaserConfig.h"

namespace Common::Purchaser {

class PurchaseConfig : public Common::Config::IConfig, public IPurchaserConfig {
public:
    PurchaseConfig() = default;
    explicit PurchaseConfig(std::vector<InappInfo> list);

    [[nodiscard]] InappInfo GetInfo(const InappKey& key) const override;
    [[nodiscard]] InappInfo GetInfo(std::string_view productId) const override;
    [[nodiscard]] const std::vector<InappInfo>& InfoList() const override { return m_List; }
    void SetInfoList(std::vector<InappInfo> list) override;

private:
    std::vector<InappInfo> m_List;
    std::unordered_map<InappKey, size_t, InappKeyHash> m_ByKey;
    std::unordered_map<std::string, size_t> m_ByProductId;
};

} // namespace Common::Purchaser
