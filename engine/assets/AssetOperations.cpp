/*
 * Takes an operation from running to succeeded or failed at most once: Succeed stores the outcome,
 * then Finish sets the status, lets the subclass react and runs the waiting handlers. Handlers
 * added later run at once.
 */
#include "engine/assets/AssetOperations.h"

#include "engine/core/Log.h"

namespace Engine::Assets {

void AsyncOperationBase::OnCompleted(std::function<void()> handler) {
    if (!handler) {
        return;
    }
    if (IsDone()) {
        handler();
        return;
    }
    m_Handlers.push_back(std::move(handler));
}

void AsyncOperationBase::WaitForCompletion() {
    if (!IsDone() && m_CompleteNow) {
        // Moved out first: finishing clears m_CompleteNow, which would otherwise destroy the
        // function while it is still running.
        auto completeNow = std::move(m_CompleteNow);
        m_CompleteNow = nullptr;
        completeNow();
    }
}

void AsyncOperationBase::Fail(std::string error) {
    Finish(OperationStatus::Failed, std::move(error));
}

void AsyncOperationBase::Finish(OperationStatus status, std::string error) {
    if (IsDone()) {
        return;
    }
    // The status is set before any handler runs, so a handler that adds another has it called at
    // once instead of lost.
    m_Status = status;
    m_Error = std::move(error);
    m_CompleteNow = nullptr;
    OnFinished();
    // A handler may drop the last owner of this operation; run them from a local list.
    auto handlers = std::move(m_Handlers);
    m_Handlers.clear();
    for (auto& h : handlers) {
        try {
            h();
        } catch (const std::exception& e) {
            Debug::LogException(e, "asset operation completion");
        }
    }
}

std::shared_ptr<Asset> LoadOperation::WaitForResult() {
    WaitForCompletion();
    return m_Result;
}

void LoadOperation::Succeed(std::shared_ptr<Asset> asset) {
    if (IsDone()) {
        return;
    }
    // Stored before Finish, which hands m_Result to the task; after a failure the task gets null.
    m_Result = std::move(asset);
    Finish(OperationStatus::Succeeded, {});
}

void LoadOperation::OnFinished() {
    m_Completion.SetResult(m_Result);
}

void SizeOperation::Succeed(int64_t size) {
    if (IsDone()) {
        return;
    }
    m_Size = size;
    Finish(OperationStatus::Succeeded, {});
}

void DownloadOperation::Succeed() {
    m_Download.Percent = 1;
    m_Download.DownloadedBytes = m_Download.TotalBytes;
    Finish(OperationStatus::Succeeded, {});
}

} // namespace Engine::Assets
