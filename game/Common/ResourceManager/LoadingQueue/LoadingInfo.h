/*
 * Pairs a key with shared ownership of its handler, so copies of a record refer to the same load;
 * a default-built record has a null handler.
 */
#pragma once
// A queued load: its key and its handler.
#include <memory>

#include "Common/ResourceManager/Runtime/IDownloadHandler.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"

namespace ResourceManager::LoadingQueue {

struct LoadingInfo {
    Runtime::StringKeyEvaluator m_Key;
    std::shared_ptr<Runtime::IDownloadHandler> m_Handle;

    [[nodiscard]] const Runtime::StringKeyEvaluator& Key() const { return m_Key; }
    [[nodiscard]] const std::shared_ptr<Runtime::IDownloadHandler>& Handle() const { return m_Handle; }
};

} // namespace ResourceManager::LoadingQueue
