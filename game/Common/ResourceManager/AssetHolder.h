#pragma once
// One cache entry of the asset loader: the asset, when it was last used (real seconds since start), and
// its release mark.
#include <memory>

#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "engine/assets/Asset.h"

namespace ResourceManager {

class AssetHolder {
public:
    AssetHolder(std::shared_ptr<Engine::Assets::Asset> asset, float usedLastTime,
                Runtime::StringKeyEvaluator id)
        : m_Asset(std::move(asset)), m_UsedLastTime(usedLastTime), m_Id(std::move(id)) {}

    [[nodiscard]] const std::shared_ptr<Engine::Assets::Asset>& Asset() const { return m_Asset; }
    [[nodiscard]] float UsedLastTime() const { return m_UsedLastTime; }
    void SetUsedLastTime(float time) { m_UsedLastTime = time; }
    [[nodiscard]] const Runtime::StringKeyEvaluator& Id() const { return m_Id; }
    [[nodiscard]] bool IsLoaded() const { return m_IsLoaded; }
    [[nodiscard]] bool MarkToUnload() const { return m_MarkToUnload; }
    void SetMarkToUnload(bool mark) { m_MarkToUnload = mark; }

private:
    std::shared_ptr<Engine::Assets::Asset> m_Asset;
    float m_UsedLastTime = 0;
    Runtime::StringKeyEvaluator m_Id;
    bool m_IsLoaded = true;
    bool m_MarkToUnload = false;
};

} // namespace ResourceManager
