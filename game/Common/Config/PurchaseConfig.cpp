/*
 * Holds the catalogue in one vector and finds records through two maps of positions in it. Lookups
 * return copies, so callers can't alter the catalogue through them.
 */
#include "Common/Config/PurchaseConfig.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Common::Purchaser {

PurchaseConfig::PurchaseConfig(std::vector<InappInfo> list) {
    SetInfoList(std::move(list));
}

void PurchaseConfig::SetInfoList(std::vector<InappInfo> list) {
    m_List = std::move(list);
    // Old positions could point at another record or past the end of the new list, so both indexes
    // are rebuilt with it.
    m_ByKey.clear();
    m_ByProductId.clear();
    for (size_t i = 0; i < m_List.size(); ++i) {
        const InappInfo& info = m_List[i];
        if (!m_ByKey.emplace(info.Key, i).second) {
            Engine::Debug::LogError(Engine::Format("Duplicate {0} [{1}]", "InappKey", info.Key.ToString()));
        }
        // Empty ids count as equal too: the second record without a product id is logged as a
        // duplicate, yet stays in the list.
        if (!m_ByProductId.emplace(info.ProductId, i).second) {
            Engine::Debug::LogError("Duplicate productId [" + info.ProductId + "]");
        }
    }
}

InappInfo PurchaseConfig::GetInfo(const InappKey& key) const {
    if (const auto it = m_ByKey.find(key); it != m_ByKey.end()) {
        return m_List[it->second];
    }
    Engine::Debug::LogError(Engine::Format("Does not find inapp with key [{0}]", key.ToString()));
    return {};
}

InappInfo PurchaseConfig::GetInfo(std::string_view productId) const {
    if (const auto it = m_ByProductId.find(std::string(productId)); it != m_ByProductId.end()) {
        return m_List[it->second];
    }
    Engine::Debug::LogError("Does not find inapp with key [" + std::string(productId) + "]");
    return {};
}

} // namespace Common::Purchaser
