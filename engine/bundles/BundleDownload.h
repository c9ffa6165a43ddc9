#pragma once
// A bundle downloaded into the cache: one GET of the address (at most 64 MiB), and once the reply is in,
// the bytes are checked (they must open as a bundle and hash to the version's hash) and stored as that
// version. A reply that fails the check fails the download as DataProcessingError and changes nothing
// in the cache.
//
//   auto download = BundleDownload::Start(url, "star4", hash, 3);
//   while (!download->isDone()) co_await Engine::NextFrame{};
//   if (download->bundle()) ...
#include <memory>
#include <string>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/Hash128.h"
#include "engine/net/HttpRequest.h"

namespace Engine::Bundles {

class BundleDownload {
public:
    // Sends the request; it is done on a later frame. A name or hash the cache can't take fails it then.
    [[nodiscard]] static std::unique_ptr<BundleDownload> Start(std::string url, std::string name,
                                                               const Hash128& hash, int timeoutSeconds);
    [[nodiscard]] bool isDone();
    // 0 to 1.
    [[nodiscard]] float progress() const;
    [[nodiscard]] int timeoutSeconds() const { return m_Timeout; }
    // Once done.
    [[nodiscard]] Net::HttpResult result();
    [[nodiscard]] const std::string& error();
    // The downloaded bundle, none unless the result is Success.
    [[nodiscard]] std::shared_ptr<Bundle> bundle();
    void Abort() { m_Request.Abort(); }

private:
    void Finish();

    Net::HttpRequest m_Request;
    std::string m_Name;
    Hash128 m_Hash;
    int m_Timeout = 0;
    bool m_Finished = false;
    Net::HttpResult m_Result = Net::HttpResult::InProgress;
    std::string m_Error;
    std::shared_ptr<Bundle> m_Bundle;
};

} // namespace Engine::Bundles
