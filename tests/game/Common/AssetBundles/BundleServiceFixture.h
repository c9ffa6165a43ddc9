/*
 * Gives the bundle tests an offline app and the data to feed it. A test publishes an archive to
 * get its bytes and matching hash, ships the bytes into the content overlay, and writes manifests
 * naming that hash. It then passes a callback from Record with each request and runs frames on the
 * app until the outcomes fill in. The callbacks also append to a shared order list, which shows
 * the sequence of completions across requests. Reachability is global state, set before each test
 * and cleared after it.
 */
#pragma once
// A headless app for the asset-bundle service: a routine runner, the reachability the test sets (none
// is read from the machine), shipped copies in the content overlay and manifests made to order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BundleFixtures.h"
#include "Common/AssetBundles/Data/BundleTypes.h"
#include "Common/CommonUtils/CoroutineProvider.h"
#include "HeadlessApp.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/Hash128.h"
#include "engine/core/Files.h"
#include "engine/core/Object.h"
#include "engine/net/Reachability.h"

namespace Testing {

// One entry feeds both manifest writers, and each takes only its own fields: the version manifest
// leaves out file, the bundle manifest leaves out downloadType. Because of the defaults, {"star1"}
// alone is a "download" entry with an empty hash.
struct ManifestEntry {
    std::string name;
    std::string downloadType = "download";
    std::string file = "";
    std::string hash = "";
};

// The bare manifests (as saved and shipped) for the entries.
inline std::string VersionManifestJson(const std::vector<ManifestEntry>& entries,
                                       const std::string& version = "7") {
    nlohmann::ordered_json assets = nlohmann::ordered_json::array();
    for (const auto& e : entries) {
        assets.push_back({{"bundle-name", e.name},
                          {"version", version},
                          {"hash", e.hash},
                          {"download-type", e.downloadType}});
    }
    return nlohmann::ordered_json{{"bundle_version", version}, {"assets", assets}}.dump(2);
}
inline std::string BundleManifestJson(const std::vector<ManifestEntry>& entries) {
    nlohmann::ordered_json group = nlohmann::ordered_json::array();
    for (const auto& e : entries) {
        group.push_back({{"name", e.name}, {"file", e.file}, {"manifest", ""}, {"AssetFileHash", e.hash}});
    }
    return nlohmann::ordered_json{{"bundles", group}}.dump(2);
}
// A server's reply around a manifest.
inline std::string Reply(const std::string& data, const std::string& status = "0") {
    // The data is spliced in without quotes, so it must already be valid JSON, while status
    // becomes a string: Reply("{}") gives "status":"0" and "data":{}.
    return R"({"status":")" + status + R"(","error":"","data":)" + data + "}";
}

// What one request got.
struct Outcome {
    // Separates a request still waiting from one that failed, since result is false in both cases.
    bool done = false;
    bool result = false;
    std::string name;
    std::string bundleName;
    Common::AssetBundles::AssetBundle bundle;
};

class BundleServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Net::Reachability::Set(0);
        auto* object = Engine::Object::Create("Runner");
        m_Runner = object->AddComponent<Common::Utils::CoroutineProvider>();
    }
    // Without this the offline setting would carry over into later tests in the same process.
    void TearDown() override { Engine::Net::Reachability::Clear(); }

    Common::Plugins::ICoroutineRunner* runner() { return m_Runner; }
    // The service looks for shipped files under the platform's folder, here "Linux/", so tests
    // pass the bare file name.
    void Ship(const std::string& file, const std::string& bytes) { app.AddContent("Linux/" + file, bytes); }
    void Save(const std::string& file, const std::string& text) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(app.dataDir() + "/" + file, text));
    }
    [[nodiscard]] std::string Saved(const std::string& file) const {
        // The marker lets a test tell a file that was not written from one that is empty.
        return Engine::Files::ReadText(app.dataDir() + "/" + file).value_or("<none>");
    }
    // A completion that records into `outcomes[i]`.
    Common::AssetBundles::BundleCompleteCallback Record(std::vector<Outcome>& outcomes,
                                                        const std::string& name) {
        outcomes.push_back({false, false, name, "", nullptr});
        // The callback keeps an index rather than a reference to the element, because a later
        // Record call may grow the vector and move its elements. The vector itself is captured by
        // reference and must outlive the request.
        const size_t index = outcomes.size() - 1;
        return [&outcomes, index, this](const Common::AssetBundles::BundleComplete& c) {
            outcomes[index].done = true;
            outcomes[index].result = c.Result;
            outcomes[index].bundleName = c.BundleName;
            outcomes[index].bundle = c.Bundle;
            order.push_back(outcomes[index].name);
        };
    }

    HeadlessApp app;
    Common::Utils::CoroutineProvider* m_Runner = nullptr;
    std::vector<std::string> order;
};

// A shipped-style bundle and its published hash.
struct Published {
    std::string bytes;
    std::string hash;
};
// The hash is computed from the archive itself, so a manifest entry built from the result matches
// the shipped bytes.
inline Published Publish(const std::string& archive) {
    return {archive, Engine::Bundles::Hash128::OfArchive(archive).ToString()};
}

} // namespace Testing
