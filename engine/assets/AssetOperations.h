#pragma once
// The catalogue's operations: a load, a download-size query and a dependency download. Each has a status
// (none while running), an error text on failure, completion handlers and a blocking wait. Catalogues
// finish them on the main thread, on a frame after the request, or at once inside WaitForCompletion.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/tasks/Task.h"

namespace Engine::Assets {

enum class OperationStatus { None, Succeeded, Failed };

class AsyncOperationBase {
public:
    AsyncOperationBase() = default;
    virtual ~AsyncOperationBase() = default;
    AsyncOperationBase(const AsyncOperationBase&) = delete;
    AsyncOperationBase& operator=(const AsyncOperationBase&) = delete;

    [[nodiscard]] OperationStatus Status() const { return m_Status; }
    [[nodiscard]] bool IsDone() const { return m_Status != OperationStatus::None; }
    // Why it failed; empty otherwise.
    [[nodiscard]] const std::string& OperationException() const { return m_Error; }
    [[nodiscard]] float PercentComplete() const { return IsDone() ? 1.0f : m_Percent; }
    // False once the catalogue released the operation.
    [[nodiscard]] bool IsValid() const { return !m_Released; }

    // Runs `handler` once the operation is done (at once when it already is).
    void OnCompleted(std::function<void()> handler);
    // Finishes the operation now when the catalogue can; otherwise returns with it still running.
    void WaitForCompletion();

    // For catalogues: how to finish the operation at once, progress, and the end.
    void SetCompleteNow(std::function<void()> completeNow) { m_CompleteNow = std::move(completeNow); }
    void SetPercent(float percent) { m_Percent = percent; }
    void MarkReleased() { m_Released = true; }
    void Fail(std::string error);

protected:
    void Finish(OperationStatus status, std::string error);
    virtual void OnFinished() {}

private:
    OperationStatus m_Status = OperationStatus::None;
    std::string m_Error;
    float m_Percent = 0;
    bool m_Released = false;
    std::function<void()> m_CompleteNow;
    std::vector<std::function<void()>> m_Handlers;
};

class LoadOperation final : public AsyncOperationBase {
public:
    // The loaded asset; none while running or after a failure.
    [[nodiscard]] const std::shared_ptr<Asset>& Result() const { return m_Result; }
    // Completes with the asset, or none after a failure.
    [[nodiscard]] Task<std::shared_ptr<Asset>> GetTask() const { return m_Completion.GetTask(); }
    // The blocking form: the asset, or none when the load failed (or can't finish at once).
    std::shared_ptr<Asset> WaitForResult();

    void Succeed(std::shared_ptr<Asset> asset);

private:
    void OnFinished() override;
    std::shared_ptr<Asset> m_Result;
    TaskCompletionSource<std::shared_ptr<Asset>> m_Completion;
};

class SizeOperation final : public AsyncOperationBase {
public:
    // Bytes still to download for the key and its dependencies.
    [[nodiscard]] int64_t Result() const { return m_Size; }
    void Succeed(int64_t size);

private:
    int64_t m_Size = 0;
};

struct DownloadStatus {
    int64_t TotalBytes = 0;
    int64_t DownloadedBytes = 0;
    float Percent = 0;
};

class DownloadOperation final : public AsyncOperationBase {
public:
    [[nodiscard]] DownloadStatus GetDownloadStatus() const { return m_Download; }
    void SetDownloadStatus(DownloadStatus status) { m_Download = status; }
    void Succeed();

private:
    DownloadStatus m_Download;
};

} // namespace Engine::Assets
