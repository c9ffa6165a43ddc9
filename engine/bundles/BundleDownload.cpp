/*
 * Runs one HTTP request and passes a successful reply to BundleCache::Store. Start only sends; the
 * rest is driven by polling. The first call of isDone, result, error or bundle that finds the
 * request done runs Finish, so the hash check, unpacking and cache write happen on the caller's
 * thread within that call.
 */
#include "engine/bundles/BundleDownload.h"

#include "engine/bundles/BundleCache.h"

namespace Engine::Bundles {

std::unique_ptr<BundleDownload> BundleDownload::Start(std::string url, std::string name, const Hash128& hash,
                                                      int timeoutSeconds) {
    std::unique_ptr<BundleDownload> download(new BundleDownload());
    download->m_Name = std::move(name);
    download->m_Hash = hash;
    download->m_Timeout = timeoutSeconds;
    download->m_Request = Net::HttpRequest::Get(std::move(url), timeoutSeconds, Net::kMaxBundleBytes);
    return download;
}

bool BundleDownload::isDone() {
    if (!m_Finished && m_Request.isDone()) {
        Finish();
    }
    return m_Finished;
}

void BundleDownload::Finish() {
    // Set first, so the reply is taken and stored only once, whatever the outcome.
    m_Finished = true;
    m_Result = m_Request.result();
    m_Error = m_Request.error();
    if (m_Result != Net::HttpResult::Success) {
        return;
    }
    std::string why;
    const std::string bytes = m_Request.TakeText();
    m_Bundle = BundleCache::Store(m_Name, m_Hash, bytes, why);
    if (!m_Bundle) {
        // The request itself succeeded, so its result has to be replaced for the caller to see a
        // failure.
        m_Result = Net::HttpResult::DataProcessingError;
        m_Error = std::string(Net::ResultName(m_Result)) + ": the download " + why;
    }
}

float BundleDownload::progress() const {
    return m_Request.progress();
}

Net::HttpResult BundleDownload::result() {
    (void)isDone();
    return m_Result;
}

const std::string& BundleDownload::error() {
    (void)isDone();
    return m_Error;
}

std::shared_ptr<Bundle> BundleDownload::bundle() {
    (void)isDone();
    return m_Bundle;
}

} // namespace Engine::Bundles
